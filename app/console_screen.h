#pragma once

namespace dv {

class Console;

// The screen's shape through the console: `resize W H` turns or resizes it at run time, as a
// phone's rotation does, and the paths `screen.size` (WxH in pixels), `screen.safeArea` (the
// insets L,T,R,B in pixels) and `screen.turnCard` (true while the card asking to turn the
// phone shows).
void addScreenCommands(Console& console);

}  // namespace dv
