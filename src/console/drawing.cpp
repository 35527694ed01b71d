// The graphics screen's list of primitives and its scrolling.
#include "console/drawing.h"

#include <algorithm>

namespace console {

void Drawing::add(const Primitive& p) {
  if (!kept_) return;
  int top = p.y1, bottom = p.y1 + 1;
  switch (p.kind) {
    case Primitive::Kind::kLine:
    case Primitive::Kind::kFill:
      top = std::min(p.y1, p.y2);
      bottom = std::max(p.y1, p.y2) + 1;
      break;
    case Primitive::Kind::kEllipse:
      top = p.y1 - p.y2;
      bottom = p.y1 + p.y2 + 1;
      break;
    case Primitive::Kind::kGlyph: bottom = p.y1 + 8; break;
    case Primitive::Kind::kPoint: break;
  }
  Primitive q = p;
  q.clip_top = std::max(p.clip_top, top);
  q.clip_bottom = std::min(p.clip_bottom, bottom);
  // Wholly off the screen: nothing of it shows.
  if (q.clip_top < q.clip_bottom) items_.push_back(q);
}

void Drawing::scroll_up(int dy, int ylimit) {
  std::vector<Primitive> kept;
  kept.reserve(items_.size());
  for (const Primitive& p : items_) {
    // The part in rows dy..ylimit-1 moves up by dy.
    Primitive moved = p;
    moved.clip_top = std::max(p.clip_top, dy) - dy;
    moved.clip_bottom = std::min(p.clip_bottom, ylimit) - dy;
    moved.y1 -= dy;
    if (p.kind == Primitive::Kind::kLine || p.kind == Primitive::Kind::kFill) moved.y2 -= dy;
    if (moved.clip_top < moved.clip_bottom) kept.push_back(moved);
    // The part from ylimit down stays.
    Primitive stays = p;
    stays.clip_top = std::max(p.clip_top, ylimit);
    if (stays.clip_top < stays.clip_bottom) kept.push_back(stays);
  }
  items_ = std::move(kept);
}

}  // namespace console
