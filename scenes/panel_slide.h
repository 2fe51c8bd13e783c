#pragma once

namespace dv {

class Button;
class SceneObject;

// Makes `panel` slide up into its place each time `opener` is tapped, instead of popping up.
void slideInOnOpen(Button& opener, SceneObject& panel);

}  // namespace dv
