#pragma once

#include "engine/core/behaviour.h"

namespace dv {

class Image;

// The menu's landscape on its image, painted for the screen's size and cut to its shape; again
// whenever that changes (a phone turned, a window resized), so that it is never stretched.
class MenuBackdrop : public Behaviour {
 public:
  Image* image = nullptr;

  void onFrame() override;

 private:
  int width_ = 0, height_ = 0;  // the screen it was made for
};

}  // namespace dv
