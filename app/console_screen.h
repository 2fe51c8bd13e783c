#pragma once

namespace dv {

class Console;

// The screen's shape through the console: `resize W H` turns or resizes it at run time, as a
// phone's rotation does (W and H as --size takes them: a window's points, CSS pixels in a page,
// or the offscreen pixels), and the paths `screen.size` (WxH in pixels), `screen.safeArea` (the
// insets L,T,R,B in pixels) and `screen.turnCard` (true while the card asking to turn the
// phone shows).
void addScreenCommands(Console& console);

}  // namespace dv
