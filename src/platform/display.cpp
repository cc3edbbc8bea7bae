/*
 * Draws on page 0 in colour numbers, clipped to the screen, and tracks rows so that clearing,
 * copying and repeated fills skip what has not changed. Drawing first marks its area through Touch
 * or TouchWholeRows, which settles blank rows, drops remembered fills nearby and records the rows
 * as inked and differing; then the pixels are written and generation_ rises. FillAnew marks
 * afterwards, on rows already cleaned. SetMode turns inked rows into blank ones, and CopyPage
 * copies the differing bands. FloodFill replays a remembered fill, finds one on a small copy, or
 * searches the whole page.
 */
#include "platform/display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/bit_spread.h"
#include "platform/font.h"
#include "platform/pixel_words.h"

namespace truv {

namespace {

bool OnScreen(int x, int y) {
  return x >= 0 && x < Display::kWidth && y >= 0 && y < Display::kHeight;
}

// Checks no range, so callers clip first; (3, 2) gives 2 x 640 + 3 = 1283.
int Index(int x, int y) {
  return y * Display::kWidth + x;
}

}  // namespace

// The added 24 is half the divisor and rounds to the nearest: 100 gives 3524 / 48 = 73, and 1
// gives 59 / 48 = 1.
int Display::VerticalRadius(int radius_x) {
  // 350 lines shown at the height of 480 square pixels: 350 / 640 x 4 / 3 = 35 / 48.
  return (radius_x * 35 + 24) / 48;
}

// The page arrays start without values, so the rows must be marked blank before anything reads
// them.
Display::Display() {
  for (RowSet<kHeight>& blank : blank_rows_)
    blank.Add(0, kHeight - 1);
}

// Writes no pixels: rows that hold ink become blank, and the others are black or blank already.
// Both pages then look the same, so no band differs, and the remembered fills go because their
// borders are gone.
void Display::SetMode() {
  for (std::size_t page = 0; page < pages_.size(); ++page) {
    blank_rows_[page].Add(inked_rows_[page]);
    inked_rows_[page].Clear();
  }
  for (RowSet<kHeight>& band : differing_rows_)
    band.Clear();
  for (KnownFill& known : known_fills_)
    known.valid = false;
  ++generation_;
}

// Callers see raw bytes, so the rows still marked blank are blackened first. An index other than 0
// means page 1.
const Display::Page& Display::page(int index) const {
  const int page = index == 0 ? 0 : 1;
  Clean(page, 0, kHeight - 1);
  return pages_[page];
}

void Display::Clean(int page, int top, int bottom) const {
  Page& pixels = pages_[page];
  blank_rows_[page].TakeRuns(top, bottom, [&](int first, int last) {
    std::fill(pixels.begin() + Index(0, first), pixels.begin() + Index(0, last + 1), Colour{0});
  });
}

// Must run before the pixels are written: cleaning a blank row later would wipe them. Columns are
// clamped and widened to whole bands, so 130 to 200 marks bands 2 and 3.
void Display::Touch(int left, int right, int top, int bottom) {
  if (blank_rows_[0].ContainsAny(top, bottom))
    Clean(0, top, bottom);
  ForgetFillsNear(left, right, top, bottom);
  inked_rows_[0].Add(top, bottom);
  const int last = std::clamp(right, 0, kWidth - 1) / kBandWidth;
  for (int band = std::clamp(left, 0, kWidth - 1) / kBandWidth; band <= last; ++band)
    differing_rows_[static_cast<std::size_t>(band)].Add(top, bottom);
}

// Drops the blank mark without writing black, so a pixel the caller leaves out would show whatever
// bytes the row held before.
void Display::TouchWholeRows(int top, int bottom) {
  ForgetFillsNear(0, kWidth - 1, top, bottom);
  blank_rows_[0].Remove(top, bottom);
  inked_rows_[0].Add(top, bottom);
  for (RowSet<kHeight>& band : differing_rows_)
    band.Add(top, bottom);
}

// The margin of one takes in the border pixels around a fill, since changing one could let the
// fill out. With a reach ending at column 20, drawing at column 21 forgets it and at column 22
// does not.
void Display::ForgetFillsNear(int left, int right, int top, int bottom) {
  for (KnownFill& known : known_fills_) {
    if (known.valid && left <= known.reach.right + 1 && right >= known.reach.left - 1 &&
        top <= known.reach.bottom + 1 && bottom >= known.reach.top - 1)
      known.valid = false;
  }
}

// Marks nothing, so the caller must have called Touch for the area.
void Display::Plot(int x, int y, Colour colour) {
  if (OnScreen(x, y))
    pages_[0][Index(x, y)] = colour;
}

void Display::Pixel(int x, int y, Colour colour) {
  Touch(x, x, y, y);
  Plot(x, y, colour);
  ++generation_;
}

// A blank row reads as 0 without being cleaned, because its bytes may be stale.
Colour Display::PixelAt(int x, int y, int page) const {
  const int index = page == 0 ? 0 : 1;
  return OnScreen(x, y) && !blank_rows_[index].Contains(y) ? pages_[index][Index(x, y)] : 0;
}

void Display::Line(int x0, int y0, int x1, int y1, Colour colour) {
  if (y0 == y1) {
    // A row of pixels: the same pixels the walk below would plot.
    FilledBox(x0, y0, x1, y1, colour);
    return;
  }
  if (x0 == x1) {
    // A column of pixels, again the walk's own.
    FilledColumn(x0, y0, y1, colour);
    return;
  }
  // Clipping is left to Plot, point by point, so a line with its ends off the screen keeps its
  // slope.
  Touch(std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1));
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Plot(x0, y0, colour);
    if (x0 == x1 && y0 == y1)
      break;
    // Both tests use this one value, so a turn can step in x and y together. From (0, 0) to (4, 2)
    // the error starts at 4 - 2 = 2 and the walk plots (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
  ++generation_;
}

void Display::FilledColumn(int x, int y0, int y1, Colour colour) {
  Touch(x, x, std::min(y0, y1), std::max(y0, y1));
  PaintColumn(x, y0, y1, colour);
  ++generation_;
}

void Display::Box(int x0, int y0, int x1, int y1, Colour colour) {
  // Its four lines, the rows and the columns, with one look at the rows.
  Touch(std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1));
  PaintRows(x0, y0, x1, y0, colour);
  PaintRows(x0, y1, x1, y1, colour);
  PaintColumn(x0, y0, y1, colour);
  PaintColumn(x1, y0, y1, colour);
  ++generation_;
}

void Display::FilledBox(int x0, int y0, int x1, int y1, Colour colour) {
  Touch(std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1));
  PaintRows(x0, y0, x1, y1, colour);
  ++generation_;
}

void Display::PaintColumn(int x, int y0, int y1, Colour colour) {
  if (x < 0 || x >= kWidth)
    return;
  const int top = std::max(std::min(y0, y1), 0);
  const int bottom = std::min(std::max(y0, y1), kHeight - 1);
  for (int y = top; y <= bottom; ++y)
    pages_[0][Index(x, y)] = colour;
}

// Takes the corners in either order. The left <= right test matters for a box wholly beside the
// screen: columns 700 to 710 clip to 700 and 639, and the fill would get a reversed range.
void Display::PaintRows(int x0, int y0, int x1, int y1, Colour colour) {
  const int left = std::max(std::min(x0, x1), 0);
  const int right = std::min(std::max(x0, x1), kWidth - 1);
  const int top = std::max(std::min(y0, y1), 0);
  const int bottom = std::min(std::max(y0, y1), kHeight - 1);
  for (int y = top; y <= bottom && left <= right; ++y) {
    const auto row = pages_[0].begin() + Index(0, y);
    std::fill(row + left, row + right + 1, colour);
  }
}

namespace {

// The midpoint ellipse of radii a and b around the origin: plot(x, y) for each
// point of the quarter with x and y from 0 up, an 8-connected closed outline
// once mirrored, so that a 4-connected fill stays inside.
template <typename Plot>
void WalkEllipse(long a, long b, Plot plot) {
  const long a2 = a * a;
  const long b2 = b * b;
  long x = 0;
  long y = b;
  // The ellipse's function at the midpoint (1, b - 1/2) is b2 - a2 * b + a2 / 4; the factor of
  // four keeps it a whole number.
  long d1 = 4 * b2 - 4 * a2 * b + a2;  // four times the decision value
  // While the curve is flat, x steps each turn, and y drops only when the midpoint is not inside.
  // Radii 4 and 3 give (0, 3), (1, 3), (2, 3), (3, 2) here and (4, 1), (4, 0) in the second loop.
  while (b2 * x < a2 * y) {
    plot(x, y);
    if (d1 < 0) {
      d1 += 4 * b2 * (2 * x + 3);
    } else {
      d1 += 4 * b2 * (2 * x + 3) + 4 * a2 * (-2 * y + 2);
      --y;
    }
    ++x;
  }
  // The steep part steps y each turn instead, so the decision moves to the midpoint (x + 1/2, y -
  // 1), again times four; a positive value lies outside and leaves x alone.
  long d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    plot(x, y);
    if (d2 > 0) {
      d2 += 4 * a2 * (-2 * y + 3);
    } else {
      d2 += 4 * b2 * (2 * x + 2) + 4 * a2 * (-2 * y + 3);
      ++x;
    }
    --y;
  }
}

}  // namespace

void Display::Circle(int cx, int cy, int radius_x, Colour colour) {
  const int radius_y = VerticalRadius(radius_x);
  if (radius_y == 0) {
    Line(cx - radius_x, cy, cx + radius_x, cy, colour);
    return;
  }
  Touch(cx - radius_x, cx + radius_x, cy - radius_y, cy + radius_y);
  // One quarter is mirrored into four; points on the axes are plotted twice, to no effect.
  WalkEllipse(radius_x, radius_y, [&](long x, long y) {
    Plot(static_cast<int>(cx + x), static_cast<int>(cy + y), colour);
    Plot(static_cast<int>(cx - x), static_cast<int>(cy + y), colour);
    Plot(static_cast<int>(cx + x), static_cast<int>(cy - y), colour);
    Plot(static_cast<int>(cx - x), static_cast<int>(cy - y), colour);
  });
  ++generation_;
}

void Display::CircleFilledFrom(int cx, int cy, int radius_x, Colour border, int x, int y,
                               Colour fill) {
  const int radius_y = VerticalRadius(radius_x);
  // The outline below is written straight into the page without clipping, so a circle that crosses
  // the screen's edge, or is flat, takes the general path.
  const bool on_screen = radius_y > 0 && cx - radius_x >= 0 && cx + radius_x < kWidth &&
                         cy - radius_y >= 0 && cy + radius_y < kHeight;
  if (!on_screen) {
    Circle(cx, cy, radius_x, border);
    FloodFill(x, y, fill, border);
    return;
  }
  Touch(cx - radius_x, cx + radius_x, cy - radius_y, cy + radius_y);
  std::array<int, kHeight> inner;  // rows 0 to radius_y only
  for (int dy = 0; dy <= radius_y; ++dy)
    inner[static_cast<std::size_t>(dy)] = radius_x;
  WalkEllipse(radius_x, radius_y, [&](long px, long py) {
    const int right = cx + static_cast<int>(px);
    const int left = cx - static_cast<int>(px);
    Colour* below = pages_[0].data() + Index(0, cy + static_cast<int>(py));
    Colour* above = pages_[0].data() + Index(0, cy - static_cast<int>(py));
    below[left] = below[right] = above[left] = above[right] = border;
    // A row can get several outline points, and the smallest distance is its inner edge. For radii
    // 4 and 3 the rows from the centre outwards end with 4, 4, 3, 0.
    int& row_inner = inner[static_cast<std::size_t>(py)];
    row_inner = std::min(row_inner, static_cast<int>(px));
  });
  ++generation_;
  const auto rows = std::span<const int>(inner).first(static_cast<std::size_t>(radius_y) + 1);
  if (!InsideOutline(cx, cy, rows, x, y)) {
    FloodFill(x, y, fill, border);
    return;
  }
  // A false result has painted nothing, so the general fill below starts from the outline alone.
  if (FillCleanInside(cx, cy, rows, fill, border))
    return;
  // A fill inside an outline just drawn is not one to be found again.
  Clean(0, 0, kHeight - 1);
  FillAnew(x, y, fill, border);
}

// Points on the outline do not count as inside, nor does its top or bottom row, which has no
// inside.
bool Display::InsideOutline(int cx, int cy, std::span<const int> inner, int x, int y) {
  const int dy = std::abs(y - cy);
  return dy < static_cast<int>(inner.size()) - 1 &&
         std::abs(x - cx) < inner[static_cast<std::size_t>(dy)];
}

bool Display::FillCleanInside(int cx, int cy, std::span<const int> inner, Colour fill,
                              Colour border) {
  // Each row's inside lies within the next one's towards the centre, and the
  // outline closes it where they differ, so a clean inside is the whole fill.
  const int bottom = static_cast<int>(inner.size()) - 1;
  const auto inside_of = [&](int dy) { return inner[static_cast<std::size_t>(std::abs(dy))]; };
  // Looks through all the rows before the second loop paints, so a border pixel found late leaves
  // the page untouched. The caller has already touched the whole circle.
  for (int dy = 1 - bottom; dy < bottom; ++dy) {
    const int reach = inside_of(dy) - 1;
    if (reach >= 0 &&
        AnyPixelOf(pages_[0].data() + Index(0, cy + dy), cx - reach, cx + reach, border))
      return false;
  }
  for (int dy = 1 - bottom; dy < bottom; ++dy) {
    const int reach = inside_of(dy) - 1;
    const auto row = pages_[0].begin() + Index(0, cy + dy);
    if (reach >= 0)
      std::fill(row + cx - reach, row + cx + reach + 1, fill);
  }
  ++generation_;
  return true;
}

// The whole page is cleaned first because the searches read raw bytes. A slot whose probe fails
// stays invalid, and the fill is then searched on the page itself.
void Display::FloodFill(int x, int y, Colour fill, Colour border) {
  Clean(0, 0, kHeight - 1);
  KnownFill* known = FindKnownFill(x, y, border);
  if (!known) {
    KnownFill& slot = FreeKnownFill();
    if (ProbeFill(x, y, border, slot))
      known = &slot;
  }
  if (!known) {
    FillAnew(x, y, fill, border);
    return;
  }
  const SpanFill::Reach reach = known->reach;
  // This also invalidates the fill being replayed, as the area is its own reach; its runs stay in
  // place for the loop below.
  Touch(reach.left, reach.right, reach.top, reach.bottom);
  for (const Run& run : known->runs) {
    const auto row = pages_[0].begin() + Index(0, run.y);
    std::fill(row + run.left, row + run.right + 1, fill);
  }
  // Made valid again unless the paint was the border colour, which would stop the next fill from
  // this start, or nothing was reached.
  known->valid = fill != border && !known->runs.empty();
  ++generation_;
}

// The search paints before its extent is known, so Touch comes last. The rows must have been
// cleaned already, or Touch would blacken the new pixels.
void Display::FillAnew(int x, int y, Colour fill, Colour border) {
  const SpanFill::Reach reach = span_fill_.Fill(pages_[0], x, y, fill, border);
  Touch(reach.left, reach.right, reach.top, reach.bottom);
  ++generation_;
}

// The fill colour is not compared, since it does not alter which pixels are reached: a new colour
// replays the same runs.
Display::KnownFill* Display::FindKnownFill(int x, int y, Colour border) {
  for (KnownFill& known : known_fills_) {
    if (known.valid && known.x == x && known.y == y && known.border == border)
      return &known;
  }
  return nullptr;
}

Display::KnownFill& Display::FreeKnownFill() {
  for (KnownFill& known : known_fills_) {
    if (!known.valid)
      return known;
  }
  // With all the slots in use they are given up in turn, so a fresh fill does not keep evicting
  // the same one.
  KnownFill& oldest = known_fills_[next_known_fill_];
  next_known_fill_ = (next_known_fill_ + 1) % known_fills_.size();
  oldest.valid = false;
  return oldest;
}

// Leaves valid unset for FloodFill to decide. True with no runs means there is nothing to paint,
// as for a start off the screen.
bool Display::ProbeFill(int x, int y, Colour border, KnownFill& into) {
  into.x = x;
  into.y = y;
  into.border = border;
  into.reach = {};
  into.runs.clear();
  if (!OnScreen(x, y))
    return true;
  // The copy holds 1 for the border and 0 for the rest, so the fill's 2 tells its pixels.
  const int left = std::clamp(x - kProbeWidth / 2, 0, kWidth - kProbeWidth);
  // The copy is centred on the start but kept on the screen: y = 340 would give 308, is held to
  // 350 - 64 = 286, and so lies in the copy's row 54.
  const int top = std::clamp(y - kProbeHeight / 2, 0, kHeight - kProbeHeight);
  for (int row = 0; row < kProbeHeight; ++row) {
    const Colour* pixels = &pages_[0][Index(left, top + row)];
    for (int col = 0; col < kProbeWidth; col += 8) {
      const std::uint64_t border_ones = BytesEqualTo(pixels + col, border) >> 7;
      std::memcpy(&probe_[static_cast<std::size_t>(row * kProbeWidth + col)], &border_ones,
                  sizeof border_ones);
    }
  }
  constexpr Colour kBorder = 1, kReached = 2;
  const SpanFill::Reach reach = probe_fill_.Fill(probe_, x - left, y - top, kReached, kBorder);
  // A fill that reaches the copy's edge may go on beyond it, but for the screen's.
  const bool closed = (reach.left > 0 || left == 0) &&
                      (reach.right < kProbeWidth - 1 || left + kProbeWidth == kWidth) &&
                      (reach.top > 0 || top == 0) &&
                      (reach.bottom < kProbeHeight - 1 || top + kProbeHeight == kHeight);
  if (reach.left > reach.right)
    return true;
  // The runs of an open fill would be cut short at the copy's edge, so none are recorded.
  if (!closed)
    return false;
  for (int row = reach.top; row <= reach.bottom; ++row) {
    const Colour* pixels = &probe_[static_cast<std::size_t>(row * kProbeWidth)];
    for (int col = reach.left; col <= reach.right;) {
      if (pixels[col] != kReached) {
        ++col;
        continue;
      }
      const int first = col;
      while (col <= reach.right && pixels[col] == kReached)
        ++col;
      // Here col is one past the run, hence the - 1: with left = 100, reached columns 5 to 9
      // become 105 to 109.
      into.runs.push_back({top + row, left + first, left + col - 1});
    }
  }
  into.reach = {reach.left + left, reach.right + left, reach.top + top, reach.bottom + top};
  return true;
}

void Display::PutPixels(int x, int y, int width, int height, std::span<const Colour> pixels) {
  // Whole clipped rows at a time; pixels past the end of the span are left out.
  const int first_col = std::max(0, -x);
  // At x = 600 a picture 50 wide shows only its first 40 columns; at x = -3 the first three are
  // skipped.
  const int end_col = std::min(width, kWidth - x);
  const int first_row = std::max(0, -y);
  const int end_row = std::min(height, kHeight - y);
  // Rows may skip cleaning only if they will be fully overwritten, so a span too short for the
  // picture takes the ordinary Touch.
  const bool whole_rows =
      x <= 0 && x + width >= kWidth && pixels.size() >= static_cast<std::size_t>(width) * height;
  if (whole_rows)
    TouchWholeRows(y + first_row, y + end_row - 1);
  else
    Touch(x + first_col, x + end_col - 1, y + first_row, y + end_row - 1);
  for (int row = first_row; row < end_row && first_col < end_col; ++row) {
    const std::size_t row_start = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    const std::size_t from = row_start + static_cast<std::size_t>(first_col);
    const std::size_t to = std::min(row_start + static_cast<std::size_t>(end_col), pixels.size());
    // The span has run out, and later rows start further on still.
    if (from >= to)
      break;
    std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(from),
              pixels.begin() + static_cast<std::ptrdiff_t>(to),
              pages_[0].begin() + Index(x + first_col, y + row));
  }
  ++generation_;
}

// The rows lie in one piece: 10 to 12 give 3 x 640 = 1920 pixels from index 6400. They count as
// changed before the caller writes, and a range off the screen gives an empty span.
std::span<Colour> Display::RowsToWrite(int top, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, kHeight - 1);
  TouchWholeRows(top, bottom);
  ++generation_;
  if (top > bottom)
    return {};
  return std::span(pages_[0]).subspan(static_cast<std::size_t>(Index(0, top)),
                                      static_cast<std::size_t>((bottom - top + 1) * kWidth));
}

void Display::CopyPage(int from, int to) {
  const int source = from == 0 ? 0 : 1;
  const int target = to == 0 ? 0 : 1;
  if (source == target)
    return;
  // Only page 0 has remembered fills, so saving to page 1 keeps them.
  if (target == 0) {
    for (int band = 0; band < kBands; ++band) {
      differing_rows_[static_cast<std::size_t>(band)].ForEachRun([&](int top, int bottom) {
        ForgetFillsNear(band * kBandWidth, band * kBandWidth + kBandWidth - 1, top, bottom);
      });
    }
  }
  // Neighbouring bands that differ in the same rows are copied together: after
  // a whole screen, every row in one piece.
  for (int first = 0; first < kBands;) {
    const RowSet<kHeight>& differing = differing_rows_[static_cast<std::size_t>(first)];
    int last = first;
    while (last + 1 < kBands && differing_rows_[static_cast<std::size_t>(last) + 1] == differing)
      ++last;
    differing.ForEachRun(
        [&](int top, int bottom) { CopyBands(source, target, first, last, top, bottom); });
    first = last + 1;
  }
  for (RowSet<kHeight>& band : differing_rows_)
    band.Clear();
  // The pages now match, so the target's rows that may hold ink are the source's.
  inked_rows_[target] = inked_rows_[source];
  if (target == 0)
    ++generation_;
}

void Display::CopyBands(int from, int to, int first_band, int last_band, int top, int bottom) {
  const int left = first_band * kBandWidth;
  const auto width = static_cast<std::size_t>((last_band - first_band + 1) * kBandWidth);
  const bool whole_rows = width == kWidth;
  for (int row = top; row <= bottom;) {
    // The rows are split into stretches that are all blank or all not, as blank ones need only a
    // mark.
    const bool blank = blank_rows_[from].Contains(row);
    int last = row;
    while (last < bottom && blank_rows_[from].Contains(last + 1) == blank)
      ++last;
    if (blank) {
      // A blank row is black all along, so the other page's row is too once its
      // differing bands are copied.
      blank_rows_[to].Add(row, last);
    } else if (whole_rows) {
      // Whole rows lie one after the other, and overwrite whatever a blank row held.
      blank_rows_[to].Remove(row, last);
      std::memcpy(&pages_[to][Index(0, row)], &pages_[from][Index(0, row)],
                  width * static_cast<std::size_t>(last - row + 1));
    } else {
      // The bands not copied become visible once the row loses its blank mark, so they need their
      // black bytes first.
      Clean(to, row, last);
      for (int y = row; y <= last; ++y)
        std::memcpy(&pages_[to][Index(left, y)], &pages_[from][Index(left, y)], width);
    }
    row = last + 1;
  }
}

void Display::Text(int row, int col, Colour colour, std::string_view bytes) {
  if (text_observer_)
    text_observer_(row, col, colour, bytes);
  const int top = (row - 1) * kCellHeight;
  const int first_left = (col - 1) * kCellWidth;
  Touch(first_left, first_left + static_cast<int>(bytes.size()) * kCellWidth - 1, top,
        top + kCellHeight - 1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int left = (col - 1 + static_cast<int>(i)) * kCellWidth;
    // Cells start at multiples of 8, so one that starts on the screen fits its width: the last
    // starts at 632.
    if (left < 0 || left >= kWidth)
      continue;
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    const Glyph& glyph = kCp437Glyphs[static_cast<unsigned char>(bytes[i])];
    for (int gy = 0; gy < kCellHeight; ++gy) {
      const int y = top + gy;
      if (y < 0 || y >= kHeight)
        continue;
      // Ink lanes hold 1 and the rest 0, so the product is the colour on black.
      const EightPixels cell = kBitSpread[glyph[static_cast<std::size_t>(gy)]] * colour;
      std::memcpy(&pages_[0][Index(left, y)], &cell, sizeof cell);
    }
  }
  ++generation_;
}

}  // namespace truv
