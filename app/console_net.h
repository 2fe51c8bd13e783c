#pragma once

namespace dv {

class Console;

// `http.count` (requests sent since start) and `http.last` (the address of the latest).
void addNetPaths(Console& console);

}  // namespace dv
