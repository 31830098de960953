// TEMPORARY: keeps the tool library non-empty until the tools land.
