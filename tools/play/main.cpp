// TEMPORARY bootstrap of the headless player; the real one replaces it.
#include "platform/headless/headless.h"
#include "platform/platform.h"
int main() {
    headless::reset();
    try { return magazine_main(); } catch (const headless::ProcessEnded& e) { return e.status; }
}
