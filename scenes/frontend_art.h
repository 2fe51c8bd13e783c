#pragma once

#include <memory>

namespace dv {

class Texture;

// The front end's pictures, painted by code once a run (each call makes a texture from them).
// The studio's round badge: a red barn under a sun on a green hill. Square.
std::shared_ptr<Texture> studioLogoTexture();
// The menu's backdrop: a farm landscape under a clear sky, twice as wide as high.
std::shared_ptr<Texture> menuLandscapeTexture();

}  // namespace dv
