// SPDX-License-Identifier: GPL-3.0-or-later
// The character: standing 30x45 and crouched 45x30 frames.
#include <cmath>

#include "hero.h"

#include "core/sheet_layout.h"
#include "sprites.h"

namespace ag {

namespace {
const Color kSkin = Hex(0xf6c49c), kSkinShade = Hex(0xd98f6a);
const Color kHair = Hex(0x6b3320), kHairLight = Hex(0x9c5630);
const Color kScarf = Hex(0xec3b45), kScarfShade = Hex(0xa61f35);
const Color kTunic = Hex(0x3d7ae4), kTunicShade = Hex(0x2a4fa8), kTunicLight = Hex(0x86b6ff);
const Color kBelt = Hex(0x6b3e1f), kBuckle = Hex(0xffd54a);
const Color kPants = Hex(0x2e3163), kPantsShade = Hex(0x1f2148);
const Color kBoot = Hex(0x8a4e26), kBootShade = Hex(0x5a3016);
const Color kEye = Hex(0x1b1426);
const Color kGun = Hex(0xff8a2a), kGunDark = Hex(0xb24a16), kGunMetal = Hex(0xd6dbe8);

// Fills a square of side round(w), never less than 1, centred on (cx, cy) with the corner rounded
// to the nearest pixel. For example, cx 10 and w 4 give x0 = floor(8.5) = 8, so columns 8 to 11
// are filled.
void Stamp(Image& img, double cx, double cy, double w, Color c) {
  int x0 = int(std::floor(cx - w / 2 + 0.5)), y0 = int(std::floor(cy - w / 2 + 0.5));
  int n = std::max(1, int(std::lround(w)));
  img.SetRect(x0, y0, n, n, c);
}

void Thick(Image& img, double x0, double y0, double x1, double y1, double w, Color c) {
  // steps is twice the segment length rounded up, so the stamps are at most half a pixel apart and
  // the line has no gaps. A zero-length segment still gets one step, so both of its stamps land on
  // the same point.
  int steps = std::max(1, int(std::ceil(std::hypot(x1 - x0, y1 - y0) * 2)));
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps;
    Stamp(img, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w, c);
  }
}

void Limb(Image& img, double x0, double y0, double x1, double y1, double w, Color c) {
  // The outline pass is 2 pixels wider and drawn first, so after the fill a 1-pixel kOutline edge
  // remains on each side of the limb.
  Thick(img, x0, y0, x1, y1, w + 2, pal::kOutline);
  Thick(img, x0, y0, x1, y1, w, c);
}

// The shot tool held in a hand at (hx, hy), pointing right.
void HeldGun(Image& img, double hx, double hy, bool flash) {
  // The hand point is the back of the body: the barrel runs from x + 8 to x + 11 and the grip
  // hangs below x - 1 to x + 1. The flash pixels just past the muzzle use Blend, so they composite
  // over whatever is already there.
  int x = int(hx), y = int(hy);
  img.SetRect(x - 2, y - 3, 11, 6, pal::kOutline);
  img.SetRect(x - 1, y - 2, 9, 4, kGun);
  img.SetRect(x - 1, y + 1, 9, 1, kGunDark);
  img.SetRect(x + 8, y - 2, 4, 3, pal::kOutline);
  img.SetRect(x + 8, y - 1, 3, 1, kGunMetal);
  img.SetRect(x + 1, y - 2, 2, 1, Hex(0xffd0a0));
  img.SetRect(x - 1, y + 2, 3, 3, pal::kOutline);  // grip
  img.SetRect(x, y + 2, 1, 2, kGunDark);
  if (flash) {
    img.Blend(x + 12, y - 1, Hex(0xfff6a0));
    img.Blend(x + 13, y - 2, Hex(0xffe070));
    img.Blend(x + 13, y, Hex(0xffe070));
  }
}

void Head(Image& img, double cx, double cy, int eyes, int mouth) {
  // Hair mass behind, face, fringe.
  img.FillEllipse(cx - 0.5, cy, 6.6, 6.6, kHair);
  img.FillEllipse(cx + 1.2, cy + 1.2, 4.8, 4.6, kSkin);
  img.SetRect(int(cx) - 3, int(cy) + 4, 3, 1, kSkinShade);
  // Fringe spikes.
  img.FillPoly({{cx - 6, cy - 3}, {cx + 6.5, cy - 4}, {cx + 6, cy - 1}, {cx + 3, cy - 2},
                {cx + 1, cy}, {cx - 1, cy - 2}, {cx - 4, cy + 1}},
               kHair);
  img.Set(int(cx) - 2, int(cy) - 5, kHairLight);
  img.Set(int(cx) - 1, int(cy) - 5, kHairLight);
  img.Set(int(cx), int(cy) - 6, kHairLight);
  // Back tuft.
  img.FillPoly({{cx - 6, cy - 2}, {cx - 10, cy + 1}, {cx - 6, cy + 3}}, kHair);
  // The eye sits 3 pixels right of the head centre. Eye codes outside 0 to 3 draw no eye, and
  // mouth codes other than 1 (open) and 2 (a line) draw no mouth.
  int ex = int(cx) + 3, ey = int(cy);
  switch (eyes) {
    case 0:  // normal
      img.SetRect(ex, ey, 1, 2, kEye);
      img.Set(ex + 2, ey + 3, kSkinShade);
      break;
    case 1:  // X eyes (miss)
      img.Set(ex - 1, ey - 1, kEye);
      img.Set(ex + 1, ey - 1, kEye);
      img.Set(ex, ey, kEye);
      img.Set(ex - 1, ey + 1, kEye);
      img.Set(ex + 1, ey + 1, kEye);
      break;
    case 2:  // closed, looking down
      img.SetRect(ex - 1, ey + 1, 2, 1, kEye);
      break;
    case 3:  // determined
      img.SetRect(ex, ey, 1, 2, kEye);
      img.SetRect(ex - 1, ey - 1, 2, 1, kEye);
      break;
  }
  if (mouth == 1) img.SetRect(ex + 1, ey + 3, 2, 2, Hex(0x8c2030));
  if (mouth == 2) img.SetRect(ex, ey + 4, 2, 1, kEye);
}

}  // namespace

void DrawHeroStanding(Image& img, int ox, int oy, const HeroPose& p) {
  Image c(48, 48);
  const int X = 1;  // canvas margin so that outlines fit
  // The canvas is drawn X pixels further right and the final Blit starts reading at X, so a part
  // lands at the same frame x it is given in pose coordinates. Only the outline that spills left
  // of x 0 falls into the dropped column. L also adds the pose's dx.
  auto L = [&](double x) { return x + X + p.dx; };
  double by = p.body_dy;
  // body_dy moves the hips, shoulders and head together. The feet and hands use absolute
  // coordinates, so a positive body_dy, as in the kneeling pose, bends the limbs.
  double hipY = 30 + by, shY = 19 + by;
  // Back leg and back arm (shaded).
  double bkx = (13 + p.back_foot_x) / 2 + 1.5, bky = (hipY + p.back_foot_y) / 2;
  Limb(c, L(13), hipY, L(bkx), bky, 4, kPantsShade);
  Limb(c, L(bkx), bky, L(p.back_foot_x), p.back_foot_y - 3, 4, kPantsShade);
  c.SetRect(int(L(p.back_foot_x)) - 3, int(p.back_foot_y) - 4, 7, 5, pal::kOutline);
  c.SetRect(int(L(p.back_foot_x)) - 2, int(p.back_foot_y) - 3, 5, 3, kBootShade);
  Limb(c, L(13), shY + 1, L(p.back_hand_x), p.back_hand_y, 3, kTunicShade);
  c.SetRect(int(L(p.back_hand_x)) - 1, int(p.back_hand_y) - 1, 3, 3, kSkinShade);
  // Scarf tail, waving behind.
  double w = p.scarf_wave;
  // The drawing order sets the overlaps: the back leg and back arm first, then the scarf tail,
  // torso, front leg, scarf knot and head, and last the front arm and tool. Each later part covers
  // the earlier ones.
  c.FillPoly({{L(12), shY - 2 + 0.5},
              {L(4), shY + w},
              {L(2), shY + 2 + w * 1.4},
              {L(5), shY + 3 + w},
              {L(12), shY + 1.5}},
             kScarfShade);
  // Torso.
  c.SetRect(int(L(10)), int(shY - 2), 12, int(hipY - shY + 4), pal::kOutline);
  c.SetRect(int(L(11)), int(shY - 1), 10, int(hipY - shY + 2), kTunic);
  c.SetRect(int(L(11)), int(shY - 1), 2, int(hipY - shY + 2), kTunicShade);
  c.SetRect(int(L(18)), int(shY), 2, 5, kTunicLight);
  c.SetRect(int(L(11)), int(hipY - 3), 10, 2, kBelt);
  c.SetRect(int(L(17)), int(hipY - 3), 2, 2, kBuckle);
  c.SetRect(int(L(10)), int(hipY - 1), 12, 2, kTunicShade);
  // Front leg.
  double fkx = (17 + p.front_foot_x) / 2 + 1.5, fky = (hipY + p.front_foot_y) / 2;
  Limb(c, L(17), hipY, L(fkx), fky, 4, kPants);
  Limb(c, L(fkx), fky, L(p.front_foot_x), p.front_foot_y - 3, 4, kPants);
  c.SetRect(int(L(p.front_foot_x)) - 3, int(p.front_foot_y) - 4, 8, 5, pal::kOutline);
  c.SetRect(int(L(p.front_foot_x)) - 2, int(p.front_foot_y) - 3, 6, 3, kBoot);
  c.SetRect(int(L(p.front_foot_x)) - 2, int(p.front_foot_y) - 1, 6, 1, kBootShade);
  // Scarf knot and head.
  c.SetRect(int(L(10)), int(shY - 3), 12, 4, pal::kOutline);
  c.SetRect(int(L(11)), int(shY - 2), 10, 2, kScarf);
  Head(c, L(16 + p.head_dx), 9 + by + p.head_dy, p.eyes, p.mouth);
  // Front arm and the tool.
  Limb(c, L(18), shY + 1, L(p.front_hand_x), p.front_hand_y, 3, kTunic);
  c.SetRect(int(L(p.front_hand_x)) - 1, int(p.front_hand_y) - 1, 3, 3, kSkin);
  if (p.tool) HeldGun(c, L(p.front_hand_x), p.front_hand_y, p.flash);
  if (p.sweat) {
    c.Set(int(L(24)), int(3 + by), Hex(0xbfe8ff));
    c.SetRect(int(L(23)), int(4 + by), 3, 2, Hex(0x8fd0ff));
  }
  // The outline is applied once over the whole canvas after all parts are drawn, so it traces the
  // combined silhouette rather than each part separately.
  c.Outline(pal::kOutline);
  // Only p.width columns and 45 rows are copied, so anything drawn outside them, such as a gun
  // past a 30-wide frame, is cut off.
  img.Blit(c, X, 0, p.width, 45, ox, oy);
}

void DrawHeroCrouched(Image& img, int ox, int oy, const HeroPose& p) {
  // This canvas has no margin, and only the top 30 rows and p.width columns are copied at the end.
  Image c(64, 34);
  auto L = [&](double x) { return x + p.dx; };
  double by = p.body_dy;
  // In the curled pose body_dy shifts every part, including the hand's y. In the slide branch the
  // legs, boots and the torso's lower corner stay fixed, so body_dy only tilts the upper body, and
  // the hands are not shifted.
  if (p.curled) {
    // A tucked ball in the air: body x 12..38.
    Limb(c, L(18), 19 + by, L(14), 24 + by, 4, kPantsShade);
    c.SetRect(int(L(12)), int(22 + by), 5, 4, kBootShade);
    c.FillEllipse(L(22), 16 + by, 8, 7, pal::kOutline);
    c.FillEllipse(L(22), 16 + by, 7, 6, kTunic);
    c.SetRect(int(L(16)), int(19 + by), 12, 2, kBelt);
    Limb(c, L(22), 20 + by, L(27), 24 + by, 4, kPants);
    c.SetRect(int(L(26)), int(22 + by), 6, 4, pal::kOutline);
    c.SetRect(int(L(27)), int(23 + by), 4, 2, kBoot);
    c.FillPoly({{L(20), 9 + by}, {L(12), 8 + by + p.scarf_wave}, {L(11), 11 + by + p.scarf_wave}, {L(20), 12 + by}}, kScarfShade);
    Head(c, L(30), 10 + by, p.eyes, p.mouth);
    Limb(c, L(26), 14 + by, L(p.front_hand_x), p.front_hand_y + by, 3, kTunic);
    c.SetRect(int(L(p.front_hand_x)) - 1, int(p.front_hand_y + by) - 1, 3, 3, kSkin);
    if (p.tool) HeldGun(c, L(p.front_hand_x), p.front_hand_y + by, false);
  } else {
    // Low slide: legs behind on the left, head forward on the right.
    double k = p.back_foot_x;  // leg phase offset
    Limb(c, L(16), 21, L(10 + k), 26, 4, kPantsShade);
    c.SetRect(int(L(3 + k)), 25, 8, 4, pal::kOutline);
    c.SetRect(int(L(4 + k)), 26, 6, 2, kBootShade);
    Limb(c, L(14), 13 + by, L(p.back_hand_x), p.back_hand_y, 3, kTunicShade);
    c.FillPoly({{L(26), 9 + by}, {L(17), 7 + by + p.scarf_wave}, {L(14), 9 + by + p.scarf_wave}, {L(17), 11 + by}, {L(26), 12 + by}},
               kScarfShade);
    // Torso, leaning forward.
    c.FillPoly({{L(12), 14 + by}, {L(28), 9 + by}, {L(30), 18 + by}, {L(14), 23}}, pal::kOutline);
    c.FillPoly({{L(13), 15 + by}, {L(27.5), 10 + by}, {L(29), 17.5 + by}, {L(14.5), 22}}, kTunic);
    c.Line(int(L(15)), 20, int(L(28)), int(16 + by), kBelt);
    c.Line(int(L(15)), 21, int(L(28)), int(17 + by), kBelt);
    c.Set(int(L(23)), int(18.5 + by * 0.5), kBuckle);
    double f = p.front_foot_x;
    Limb(c, L(18), 21, L(20 + f), 26, 4, kPants);
    c.SetRect(int(L(14 + f)), 25, 9, 4, pal::kOutline);
    c.SetRect(int(L(15 + f)), 26, 7, 2, kBoot);
    c.SetRect(int(L(26)), int(8 + by), 5, 4, pal::kOutline);
    c.SetRect(int(L(27)), int(9 + by), 3, 2, kScarf);
    Head(c, L(33 + p.head_dx), 10 + by + p.head_dy, p.eyes, p.mouth);
    Limb(c, L(28), 13 + by, L(p.front_hand_x), p.front_hand_y, 3, kTunic);
    c.SetRect(int(L(p.front_hand_x)) - 1, int(p.front_hand_y) - 1, 3, 3, kSkin);
    if (p.tool) HeldGun(c, L(p.front_hand_x), p.front_hand_y, p.flash);
  }
  if (p.sweat) {
    c.Set(int(L(40)), 2, Hex(0xbfe8ff));
    c.SetRect(int(L(39)), 3, 3, 2, Hex(0x8fd0ff));
  }
  c.Outline(pal::kOutline);
  img.Blit(c, 0, 0, p.width, 30, ox, oy);
}

// Pose table -------------------------------------------------------------------------------

HeroPose StandingPose(int column, bool tool, bool compact_aim) {
  // Column 0, and any column outside 0 to 8, returns the HeroPose defaults with the chosen tool
  // and a width of 30.
  HeroPose p;
  p.tool = tool;
  p.width = 30;
  switch (column) {
    case 0:
      break;
    case 1:  // step: front foot forward
      p.front_foot_x = 22, p.front_foot_y = 43, p.back_foot_x = 8, p.back_foot_y = 42;
      p.front_hand_x = 15, p.front_hand_y = 27, p.back_hand_x = 17, p.back_hand_y = 26;
      p.body_dy = -1, p.scarf_wave = -1;
      break;
    case 2:  // other step
      p.front_foot_x = 10, p.front_foot_y = 42, p.back_foot_x = 20, p.back_foot_y = 43;
      p.front_hand_x = 22, p.front_hand_y = 26, p.back_hand_x = 9, p.back_hand_y = 26;
      p.body_dy = -1, p.scarf_wave = 1;
      break;
    case 3:  // rising
      p.front_foot_x = 21, p.front_foot_y = 38, p.back_foot_x = 11, p.back_foot_y = 43;
      p.front_hand_x = 23, p.front_hand_y = 12, p.back_hand_x = 8, p.back_hand_y = 24;
      p.body_dy = -1, p.scarf_wave = 3, p.eyes = 3;
      break;
    case 4:  // falling
      p.front_foot_x = 20, p.front_foot_y = 43, p.back_foot_x = 9, p.back_foot_y = 41;
      p.front_hand_x = 25, p.front_hand_y = 18, p.back_hand_x = 5, p.back_hand_y = 18;
      p.scarf_wave = -4, p.mouth = 1;
      break;
    case 5:  // miss
      p.front_foot_x = 21, p.front_foot_y = 41, p.back_foot_x = 9, p.back_foot_y = 43;
      p.front_hand_x = 24, p.front_hand_y = 11, p.back_hand_x = 6, p.back_hand_y = 11;
      p.eyes = 1, p.mouth = 1, p.scarf_wave = -5, p.head_dy = -1;
      break;
    case 6:  // give up / time over: kneeling, head down
      p.body_dy = 6, p.front_foot_x = 21, p.front_foot_y = 44, p.back_foot_x = 10, p.back_foot_y = 44;
      p.front_hand_x = 19, p.front_hand_y = 35, p.back_hand_x = 12, p.back_hand_y = 35;
      p.eyes = 2, p.mouth = 2, p.head_dy = 2, p.head_dx = 1, p.sweat = true, p.scarf_wave = 4;
      break;
    case 7:  // shooting on the ground
    case 8:  // shooting in the air
      if (column == 8) {
        p.front_foot_x = 20, p.front_foot_y = 39, p.back_foot_x = 9, p.back_foot_y = 42;
        p.scarf_wave = 3;
      } else {
        p.front_foot_x = 20, p.front_foot_y = 43, p.back_foot_x = 9, p.back_foot_y = 43;
      }
      p.eyes = 3;
      p.back_hand_x = 9, p.back_hand_y = 26;
      // Both shooting columns widen the frame to 45. The compact aim keeps the hand 3 pixels
      // closer and never flashes. The full aim flashes only when a tool is held.
      if (compact_aim) {
        p.front_hand_x = 24, p.front_hand_y = 21, p.width = 45;
      } else {
        p.front_hand_x = 27, p.front_hand_y = 20, p.width = 45, p.flash = tool;
      }
      break;
  }
  return p;
}

HeroPose CrouchedPose(int column, bool tool, bool compact_aim) {
  HeroPose p;
  p.tool = tool;
  // These base values apply to every crouched column, and the cases below override them. Column 0
  // and unknown columns keep them unchanged.
  p.width = 45;
  p.front_foot_x = 0, p.back_foot_x = 0;
  p.front_hand_x = 36, p.front_hand_y = 25, p.back_hand_x = 20, p.back_hand_y = 25;
  switch (column) {
    case 1:
      p.front_foot_x = -4, p.back_foot_x = 4, p.front_hand_x = 38, p.back_hand_x = 18;
      p.scarf_wave = 2, p.body_dy = -1;
      break;
    case 2:
      p.eyes = 3;
      // The full aim pushes the hand to x 41, which is why the frame widens to 60. The compact aim
      // keeps the 45 width and no flash.
      p.front_hand_x = compact_aim ? 37 : 41, p.front_hand_y = 15;
      p.width = compact_aim ? 45 : 60;
      p.flash = tool && !compact_aim;
      break;
    case 3:
    case 4:
      p.curled = true;
      // Keeps x 0..14 of the cell free for the 60-wide shooting frame in front of it (the
      // left-facing rows are mirrored afterwards, so their body is drawn at the other side).
      p.dx = compact_aim ? -10 : 5;
      p.front_hand_x = 27, p.front_hand_y = column == 3 ? 8 : 20;
      p.scarf_wave = column == 3 ? 3 : -3;
      p.eyes = column == 3 ? 3 : 0, p.mouth = column == 4 ? 1 : 0;
      break;
    case 5:
      p.eyes = 1, p.mouth = 1, p.head_dy = -2, p.scarf_wave = -3;
      p.front_hand_x = 38, p.front_hand_y = 6;
      break;
    case 6:
      p.eyes = 2, p.mouth = 2, p.head_dy = 3, p.sweat = true;
      p.front_hand_x = 33, p.front_hand_y = 26;
      break;
    default:
      break;
  }
  return p;
}

void DrawHeroFrame(Image& img, int x, int y, bool crouched, int column, bool right, bool tool) {
  // Frames are drawn facing right and mirrored inside their rectangle for the left rows.
  // Wide shooting frames keep the body in the left part, so the left-facing ones use the
  // compact aim mirrored with the body's own 30 (45) pixels.
  if (!crouched) {
    // A standing frame is wide only in the shooting columns 7 and 8. Only the left-facing wide
    // frames ask StandingPose for the compact aim.
    bool wide = column >= 7;
    HeroPose p = StandingPose(column, tool, !right && wide);
    int w = wide ? 45 : 30;
    Image tmp(w, 45);
    if (right || !wide) {
      DrawHeroStanding(tmp, 0, 0, p);
      img.Blit(tmp, 0, 0, w, 45, x, y, !right);
    } else {
      // A left-facing wide frame draws and mirrors just the 30-pixel body with its compact gun. It
      // fills the first 30 columns of the cell and leaves the rest untouched.
      p.width = 30;
      Image body(30, 45);
      DrawHeroStanding(body, 0, 0, p);
      img.Blit(body, 0, 0, 30, 45, x, y, true);
    }
  } else {
    // A crouched frame is 60 wide only for the right-facing shot with a tool. Left-facing frames
    // always use the compact aim and a 45-pixel rectangle. The 60x30 scratch image fits either
    // width.
    bool wide = column == 2 && tool;
    HeroPose p = CrouchedPose(column, tool, !right);
    int w = (wide && right) ? 60 : 45;
    Image tmp(60, 30);
    DrawHeroCrouched(tmp, 0, 0, p);
    img.Blit(tmp, 0, 0, w, 30, x, y, !right);
  }
}

Image MakeCharSheet() {
  Image s(CHAR_SHEET_WIDTH, CHAR_SHEET_HEIGHT);
  // Band 0 holds the frames without the tool, and band 1, offset by CHAR_TOOL_BAND, repeats them
  // with the tool. Each band has a right-facing row and a left-facing row.
  for (int t = 0; t < 2; ++t) {
    int band = t * CHAR_TOOL_BAND;
    bool tool = t == 1;
    for (int r : {CHAR_ROW_RIGHT, CHAR_ROW_LEFT}) {
      bool right = r == CHAR_ROW_RIGHT;
      auto frame = [&](bool crouched, bool shooting, int col, int extra_x) {
        const SheetRect cell = CharCell(crouched, shooting, col, extra_x, r, band);
        DrawHeroFrame(s, cell.x, cell.y, crouched, col, right, tool);
      };
      // The standing columns are drawn first, then the two shooting frames. The air shot is
      // shifted sideways by CHAR_AIR_SHOT_SHIFT inside its cell.
      for (int col = 0; col < CHAR_GROUND_SHOT; ++col) frame(false, false, col, 0);
      frame(false, true, CHAR_GROUND_SHOT, 0);
      frame(false, true, CHAR_AIR_SHOT, CHAR_AIR_SHOT_SHIFT);
      for (int col = 0; col < CHAR_COLUMNS; ++col) {
        if (col != CHAR_CROUCHED_SHOT) frame(true, false, col, 0);
      }
      // The crouched shooting frame last: it may reach 15 pixels into column 3's cell,
      // whose picture keeps that strip clear.
      frame(true, true, CHAR_CROUCHED_SHOT, 0);
    }
  }
  return s;
}

}  // namespace ag
