# SPDX-License-Identifier: MIT
# The page's content security policy: its own files only, the program's
# WebAssembly compiled from them, no inline script or style. The page
# carries it in a meta tag; a host sends it with frame-ancestors, which a
# meta tag cannot give.
set(PAGE_POLICY "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self'; style-src 'self'; \
img-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'")
set(PAGE_POLICY_SENT "${PAGE_POLICY}; frame-ancestors 'none'")
