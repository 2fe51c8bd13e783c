/*
 * Checks the UI's drawn graphics for layout mistakes and describes each as a line of text.
 * layoutFaults takes the list from UiSystem, drops what a full-screen cover hides, checks the
 * texts, then sorts the rest into reachable controls and ads and compares their rectangles. The
 * list's order matters throughout: a later entry is taken to lie above an earlier one. Comparisons
 * are in screen pixels and allow a small slack, so rounding alone reports nothing. smallTexts is a
 * separate pass over the whole list, hidden entries included.
 */
#include "engine/ui/layout_faults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace dv {

namespace {

// Rounding of the layout and the glyphs' pens.
constexpr float kSlack = 1.5f;
// The least side of a control, of the screen's short side.
constexpr float kFingertipOfShortSide = 0.1f;

using Drawn = UiSystem::Drawn;

// Only the graphic's own colour counts here; at an alpha of 0.02 or less it is taken as not drawn.
bool seen(const Drawn& d) {
  return d.graphic->running() && d.graphic->color.a > 0.02f;
}

// Looks at the object's own behaviours only, so a drawn child of a button is no control itself,
// and a control whose handler is not running drops out.
bool isControl(const SceneObject& o) {
  for (const auto& b : o.behaviours())
    if (b->running() && dynamic_cast<const PointerHandler*>(b.get())) return true;
  return false;
}

// An object counts as within itself; the callers rely on this to leave out the object they started
// from.
bool within(const SceneObject& o, const SceneObject& root) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

// The shared strip must be more than 1.5 pixels both ways: neighbours that touch or share 1 pixel
// do not overlap, those sharing 2 do.
bool overlap(const Rect& a, const Rect& b) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > kSlack &&
         std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > kSlack;
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

std::string nameOf(const SceneObject& o) {
  std::string path = o.name();
  if (const SceneObject* p = o.parent()) path = p->name() + "/" + path;
  return path;
}

// The result points into `all`, so it holds only while that vector is unchanged.
const Drawn* drawnImageOn(const std::vector<Drawn>& all, const SceneObject& o) {
  for (const Drawn& d : all)
    if (&d.graphic->object() == &o && dynamic_cast<const Image*>(d.graphic) && seen(d)) return &d;
  return nullptr;
}

void textFaults(const std::vector<Drawn>& all, const Rect& safeArea,
                std::vector<std::string>& out) {
  for (const Drawn& d : all) {
    auto* text = dynamic_cast<const Text*>(d.graphic);
    if (!text || !seen(d) || text->text.empty()) continue;
    const Rect ink = text->inkRect(d.rect, d.canvasScale, d.elementScale);
    if (!inside(ink, safeArea))
      out.push_back("text \"" + text->text + "\" reaches out of the safe area");
    const Drawn* box = nullptr;
    // Climbs from the parent to the nearest ancestor with a visible image; plain grouping objects
    // are passed over. A text with no such ancestor gets the safe area check alone.
    for (const SceneObject* o = text->object().parent(); o && !box; o = o->parent())
      box = drawnImageOn(all, *o);
    if (!box) continue;
    const SceneObject& boxObject = box->graphic->object();
    if (!inside(ink, box->rect))
      out.push_back("text \"" + text->text + "\" runs over the edge of " + nameOf(boxObject));
    // What else is drawn on the box (an icon, a button, a badge, at any depth), but a veil
    // over the whole of it.
    for (const Drawn& other : all) {
      if (!seen(other) || !dynamic_cast<const Image*>(other.graphic)) continue;
      const SceneObject& o = other.graphic->object();
      // As the box is the nearest image above the text, the last test can only leave out an image
      // on the text's own object.
      if (&o == &boxObject || !within(o, boxObject) || within(text->object(), o)) continue;
      if (inside(box->rect, other.rect)) continue;
      if (overlap(ink, other.rect))
        out.push_back("text \"" + text->text + "\" runs into " + nameOf(o));
    }
  }
}

// What is drawn from the last opaque cover of the whole screen on (a full-screen ad, a loading
// screen, the card asking to turn the phone): nothing under it is seen or reached.
std::vector<Drawn> unhidden(std::vector<Drawn> all, int screenWidth, int screenHeight) {
  // Walks back from the top so that the uppermost cover wins. The cover itself is kept: with 10
  // entries and a cover at index 6, entries 0 to 5 go and 4 remain. Without a cover the list comes
  // back whole.
  for (size_t i = all.size(); i-- > 0;) {
    const Drawn& d = all[i];
    const Rect screen{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    if (seen(d) && d.graphic->color.a >= 0.99f && d.graphic->raycastTarget &&
        inside(screen, d.rect)) {
      all.erase(all.begin(), all.begin() + static_cast<long>(i));
      break;
    }
  }
  return all;
}

}  // namespace

std::vector<std::string> layoutFaults(const UiSystem& ui, int screenWidth, int screenHeight,
                                      float adMargin, const Rect& safeArea) {
  // The lists of controls and ads below hold pointers into this vector, so it must stay unchanged
  // to the end.
  const std::vector<Drawn> all = unhidden(ui.drawnGraphics(), screenWidth, screenHeight);
  std::vector<std::string> out;
  textFaults(all, safeArea, out);

  // The controls in reach: nothing but an ad that takes taps lies over their centre.
  std::vector<const Drawn*> controls, ads;
  for (size_t i = 0; i < all.size(); ++i) {
    const Drawn& d = all[i];
    if (!seen(d)) continue;
    if (d.overlay == CanvasOverlay::Ads) {
      // An ad over the whole screen would break the margin and cover the controls by its nature,
      // so it is left out of both checks.
      bool wholeScreen =
          d.rect.width >= screenWidth - kSlack && d.rect.height >= screenHeight - kSlack;
      if (!wholeScreen) ads.push_back(&d);
      continue;
    }
    const SceneObject& o = d.graphic->object();
    if (!isControl(o) || !dynamic_cast<const Image*>(d.graphic)) continue;
    bool covered = false;
    for (size_t j = i + 1; j < all.size() && !covered; ++j) {
      const Drawn& above = all[j];
      // Asks for running rather than seen, since a transparent graphic can still take taps. Only
      // the centre counts: a control covered at a corner stays in reach. Ads are passed over so
      // that the control remains listed and the ad can be reported for covering it.
      covered = above.overlay != CanvasOverlay::Ads && above.graphic->raycastTarget &&
                above.graphic->running() && !within(above.graphic->object(), o) &&
                above.rect.contains(d.rect.center());
    }
    if (!covered) controls.push_back(&d);
  }
  // On a 1920 x 1080 screen this is 108 pixels, so with the slack a side under 106.5 is reported.
  const float fingertip = kFingertipOfShortSide * std::min(screenWidth, screenHeight);
  for (const Drawn* c : controls) {
    const Rect& r = c->rect;
    if (r.width < fingertip - kSlack || r.height < fingertip - kSlack)
      out.push_back(nameOf(c->graphic->object()) + " is smaller than a fingertip");
    // A control that fills the screen has to pass the safe area's edges, so it is exempt.
    const bool wholeScreen = r.width >= screenWidth - kSlack && r.height >= screenHeight - kSlack;
    if (!wholeScreen && !inside(r, safeArea))
      out.push_back(nameOf(c->graphic->object()) + " reaches out of the safe area");
  }
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j)
      if (overlap(controls[i]->rect, controls[j]->rect))
        out.push_back(nameOf(controls[i]->graphic->object()) + " overlaps " +
                      nameOf(controls[j]->graphic->object()));
  for (const Drawn* ad : ads) {
    const Rect& r = ad->rect;
    // With a margin of 20 on a screen 1000 wide, an ad may span x 18.5 to 981.5.
    if (r.x < adMargin - kSlack || r.y < adMargin - kSlack ||
        r.xMax() > screenWidth - adMargin + kSlack || r.yMax() > screenHeight - adMargin + kSlack)
      out.push_back(ad->graphic->object().name() +
                    " is closer than the margin to the screen's edge");
    for (const Drawn* c : controls)
      if (overlap(r, c->rect))
        out.push_back(ad->graphic->object().name() + " covers " + nameOf(c->graphic->object()));
  }
  return out;
}

std::vector<std::string> smallTexts(const UiSystem& ui, float leastPixels) {
  std::vector<std::string> out;
  for (const Drawn& d : ui.drawnGraphics()) {
    auto* text = dynamic_cast<const Text*>(d.graphic);
    if (!text || !seen(d) || text->text.empty()) continue;
    // A mirrored element has a negative scale, hence the absolute value. A size of 24 at canvas
    // scale 0.5 and element scale 0.8 gives 9.6 pixels.
    const float px = text->fontSize * d.canvasScale * std::fabs(d.elementScale);
    if (px >= leastPixels) continue;
    char size[32];
    // Rounded for reading only: 11.96 against a least of 12 is reported, yet prints as 12.0.
    std::snprintf(size, sizeof size, "%.1f", px);
    out.push_back("\"" + text->text + "\" is " + size + " px");
  }
  return out;
}

}  // namespace dv
