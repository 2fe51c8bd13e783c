#pragma once

#include <memory>
#include <utility>

namespace dv {

class Texture;

// The front end's pictures, painted by code once a run, the landscape once a screen size (each
// call makes a texture from them).
// The studio's round badge: a red barn under a sun on a green hill. Square.
std::shared_ptr<Texture> studioLogoTexture();
// The menu's backdrop: a farm landscape under a clear sky, about twice as wide as high, painted
// at the size that covers the screen texel for pixel (see menuLandscapeSize).
std::shared_ptr<Texture> menuLandscapeTexture(int screenWidth, int screenHeight);
// That size: as high as the screen and twice as wide, or as wide and half as high, whichever
// covers it, so that its middle cut to the screen's shape lies a whole number of texels from
// each edge. At most kMenuLandscapeMostWide by half that, stretched over larger screens.
std::pair<int, int> menuLandscapeSize(int screenWidth, int screenHeight);
constexpr int kMenuLandscapeMostWide = 2560;

}  // namespace dv
