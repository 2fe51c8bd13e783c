#pragma once

namespace dv {

class Console;

// The console's input commands: click HANDLER, tap X Y, drag X1 Y1 X2 Y2 SECONDS and
// key down|up|tap KEY. Presses go through the same input path a finger takes.
void addUiCommands(Console& console);

}  // namespace dv
