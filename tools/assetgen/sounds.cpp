// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds.h"

#include <cmath>

#include "core/assets.h"

namespace ag {

namespace {

// Builds a square-wave instrument from duty, volume and envelope times. Attack, vibrato and duty
// sweep keep whatever Inst starts with, so callers that need them set those fields on the returned
// copy, as Change, Over and Worp do.
Inst Pulse(double duty, double vol, double decay = 0.08, double sustain = 0.6,
           double release = 0.05) {
  Inst i;
  i.wave = Wave::Square;
  i.duty = duty;
  i.vol = vol;
  i.decay = decay;
  i.sustain = sustain;
  i.release = release;
  return i;
}

// Triangle instrument with a fixed 0.05 s decay and 0.9 sustain, so notes stay close to full level
// until release. Only volume and release vary per caller. Bass() uses it, and so do several
// effects directly.
Inst Tri(double vol, double release = 0.04) {
  Inst i;
  i.wave = Wave::Triangle;
  i.vol = vol;
  i.decay = 0.05;
  i.sustain = 0.9;
  i.release = release;
  return i;
}

// Noise instrument for hits and hisses. With sustain at 0 nothing is held after the decay, so
// `decay` rather than the note length sets how long it rings. The 1 ms attack is set here, while
// Pulse and Tri keep the default.
Inst NoiseI(double vol, double decay) {
  Inst i;
  i.wave = Wave::Noise;
  i.vol = vol;
  i.attack = 0.001;
  i.decay = decay;
  i.sustain = 0.0;
  i.release = 0.01;
  return i;
}

// Normalizing to 1.0 first makes TrimTail's 0.004 threshold relative to the sound's own peak,
// whatever level the notes were mixed at. The second Normalize then sets the delivered level, e.g.
// 0.6 for Cursor or 0.75 for Change.
Buffer Finish(Buffer b, double peak = 0.8) {
  Normalize(b, 1.0);
  TrimTail(b, 0.004);
  Normalize(b, peak);
  return b;
}

// ---- effects (each well under one second) --------------------------------------------------

Buffer Cursor() {
  Buffer b;
  Inst i = Pulse(0.25, 0.4, 0.03, 0.3, 0.02);
  // Starts at 0.035 s, exactly where the first note ends, so the two blips run back to back. The
  // trailing 0.6 is the per-note velocity argument, the same slot Arp fills with `vel`.
  Note(b, 0, 0.035, 84, i);
  Note(b, 0.035, 0.03, 91, i, 0.6);
  return Finish(b, 0.6);
}

Buffer Choice() {
  Buffer b;
  Inst i = Pulse(0.5, 0.35, 0.05, 0.5, 0.05);
  Note(b, 0, 0.06, 79, i);
  Note(b, 0.06, 0.06, 84, i);
  Note(b, 0.12, 0.12, 91, i);
  // Echo runs after all notes are placed, so its repeats cover the whole figure. Every effect and
  // jingle passes false as the last argument, while the two music loops pass true after FoldLoop.
  Echo(b, 0.07, 0.3, 0.3, false);
  return Finish(b, 0.65);
}

Buffer Cancel() {
  Buffer b;
  Inst i = Pulse(0.5, 0.35, 0.05, 0.5, 0.04);
  Note(b, 0, 0.06, 76, i);
  Note(b, 0.07, 0.12, 67, i);
  return Finish(b, 0.6);
}

Buffer Change() {
  // The map change: a shimmering sweep up, then a glassy chord.
  Buffer b;
  Inst s = Pulse(0.125, 0.3, 0.1, 0.8, 0.08);
  s.duty_sweep = 1.2;
  Glide(b, 0, 0.22, 60, 84, s);
  Inst t = Pulse(0.25, 0.2, 0.08, 0.5, 0.15);
  // The three chord notes enter 0.04 s apart from 0.16 s, overlapping the last 0.06 s of the sweep
  // that ends at 0.22 s. The last two take velocities 0.8 and 0.6.
  Note(b, 0.16, 0.12, 88, t);
  Note(b, 0.2, 0.12, 95, t, 0.8);
  Note(b, 0.24, 0.14, 100, t, 0.6);
  Inst n = NoiseI(0.08, 0.25);
  Glide(b, 0, 0.25, 80, 110, n);
  Echo(b, 0.05, 0.35, 0.4, false);
  return Finish(b, 0.75);
}

Buffer Jump() {
  Buffer b;
  Inst i = Pulse(0.25, 0.4, 0.1, 0.6, 0.04);
  Glide(b, 0, 0.16, 62, 79, i);
  return Finish(b, 0.6);
}

Buffer Coin() {
  Buffer b;
  Inst i = Pulse(0.5, 0.35, 0.05, 0.55, 0.15);
  Note(b, 0, 0.07, 83, i);
  Note(b, 0.07, 0.25, 88, i);
  return Finish(b, 0.6);
}

Buffer Goal() {
  Buffer b;
  Inst i = Pulse(0.25, 0.3, 0.1, 0.5, 0.2);
  const double notes[] = {72, 76, 79, 84, 88, 91};
  // Each note starts 0.06 s after the previous one and lasts 0.12 s, so neighbours overlap by
  // half. Velocity climbs 0.7, 0.75 … 0.95 for k = 0..5, and the last note starts at 0.30 s, 0.06
  // s before the triangle note.
  for (int k = 0; k < 6; ++k) Note(b, k * 0.06, 0.12, notes[k], i, 0.7 + 0.05 * k);
  Inst t = Tri(0.4, 0.2);
  Note(b, 0.36, 0.22, 96, t);
  Echo(b, 0.09, 0.25, 0.3, false);
  return Finish(b, 0.75);
}

Buffer ItemGet() {
  Buffer b;
  Inst i = Pulse(0.5, 0.35, 0.05, 0.6, 0.08);
  const double notes[] = {67, 71, 74, 79, 83};
  for (int k = 0; k < 5; ++k) Note(b, k * 0.05, 0.06, notes[k], i);
  Note(b, 0.25, 0.15, 86, i);
  return Finish(b, 0.65);
}

Buffer ItemCancel() {
  Buffer b;
  Inst i = Pulse(0.5, 0.35, 0.05, 0.6, 0.06);
  Note(b, 0, 0.06, 79, i);
  Note(b, 0.06, 0.06, 74, i);
  Note(b, 0.12, 0.1, 67, i);
  return Finish(b, 0.6);
}

Buffer Over() {
  // Miss: a startled blip, then a long falling whistle.
  Buffer b;
  Inst i = Pulse(0.5, 0.4, 0.05, 0.8, 0.06);
  Note(b, 0, 0.05, 84, i);
  Note(b, 0.06, 0.05, 86, i);
  Inst d = Pulse(0.25, 0.35, 0.2, 0.8, 0.1);
  // The comma operator sets three vibrato fields in one statement, as also done in TimeOver, Worp
  // and Lead.
  d.vib_depth = 0.5, d.vib_rate = 9, d.vib_delay = 0.05;
  Glide(b, 0.14, 0.6, 82, 58, d);
  return Finish(b, 0.75);
}

Buffer TimeOver() {
  Buffer b;
  Inst i = Pulse(0.5, 0.35, 0.05, 0.8, 0.08);
  Note(b, 0, 0.18, 70, i);
  Note(b, 0.22, 0.18, 66, i);
  Inst l = Pulse(0.125, 0.35, 0.2, 0.7, 0.15);
  l.vib_depth = 0.3, l.vib_rate = 7;
  Glide(b, 0.44, 0.3, 63, 58, l);
  Inst t = Tri(0.45, 0.1);
  // The triangle notes use the same start times and lengths as the pulse parts above (0, 0.22 and
  // 0.44 s), doubling each step far lower.
  Note(b, 0, 0.18, 46, t);
  Note(b, 0.22, 0.18, 42, t);
  Note(b, 0.44, 0.3, 39, t);
  return Finish(b, 0.75);
}

Buffer Alarm() {
  Buffer b;
  Inst i = Pulse(0.5, 0.35, 0.02, 0.9, 0.02);
  Note(b, 0, 0.07, 93, i);
  Note(b, 0.1, 0.07, 93, i);
  return Finish(b, 0.55);
}

Buffer Option() {
  Buffer b;
  Inst i = Pulse(0.25, 0.35, 0.05, 0.5, 0.12);
  Note(b, 0, 0.08, 81, i);
  Note(b, 0.09, 0.16, 76, i);
  Inst t = Tri(0.3, 0.1);
  Note(b, 0, 0.25, 57, t);
  return Finish(b, 0.6);
}

Buffer Worp() {
  // Teleport: a warbling rise with sparkles.
  Buffer b;
  Inst i = Pulse(0.5, 0.3, 0.1, 0.8, 0.1);
  i.vib_depth = 1.5, i.vib_rate = 18, i.vib_delay = 0.0;
  Glide(b, 0, 0.4, 55, 91, i);
  Inst s = Pulse(0.125, 0.18, 0.04, 0.3, 0.05);
  // Six short sparkles sound every 0.045 s from 0.18 s. (k % 3) * 3 cycles the pitch through 96,
  // 99, 102, 96, 99, 102, all above the glide's end at 91.
  for (int k = 0; k < 6; ++k) Note(b, 0.18 + k * 0.045, 0.04, 96 + (k % 3) * 3, s);
  Echo(b, 0.06, 0.3, 0.35, false);
  return Finish(b, 0.75);
}

Buffer WorpSet() {
  Buffer b;
  Inst i = Pulse(0.25, 0.3, 0.06, 0.4, 0.12);
  Note(b, 0, 0.05, 86, i);
  Note(b, 0.05, 0.05, 93, i);
  Note(b, 0.1, 0.1, 98, i);
  Echo(b, 0.05, 0.3, 0.3, false);
  return Finish(b, 0.6);
}

Buffer WorpDel() {
  Buffer b;
  Inst i = Pulse(0.25, 0.3, 0.06, 0.4, 0.08);
  Note(b, 0, 0.05, 98, i);
  Note(b, 0.05, 0.05, 91, i);
  Note(b, 0.1, 0.08, 84, i);
  return Finish(b, 0.6);
}

Buffer Shot() {
  Buffer b;
  Inst i = Pulse(0.25, 0.35, 0.1, 0.5, 0.03);
  Glide(b, 0, 0.12, 96, 70, i);
  Inst n = NoiseI(0.15, 0.07);
  Note(b, 0, 0.08, 100, n);
  return Finish(b, 0.65);
}

Buffer EnemyDead() {
  Buffer b;
  Inst n = NoiseI(0.25, 0.18);
  Glide(b, 0, 0.2, 96, 80, n);
  Inst i = Pulse(0.5, 0.3, 0.1, 0.6, 0.05);
  Note(b, 0, 0.05, 88, i);
  Glide(b, 0.06, 0.3, 84, 60, i);
  return Finish(b, 0.7);
}

Buffer TutoChange() {
  Buffer b;
  Inst n = NoiseI(0.2, 0.2);
  // This 0.04 s attack replaces NoiseI's 1 ms, so the hiss swells in.
  n.attack = 0.04;
  Glide(b, 0, 0.2, 90, 105, n);
  Inst i = Pulse(0.125, 0.2, 0.05, 0.4, 0.05);
  Note(b, 0.05, 0.05, 88, i);
  return Finish(b, 0.5);
}

// ---- jingles -----------------------------------------------------------------------------

Inst Lead() {
  // Lead, Harm and Bass build a fresh instrument on each call. That lets a jingle change its copy,
  // as GameOver and Bgm do, without affecting the others.
  Inst i = Pulse(0.5, 0.3, 0.08, 0.65, 0.08);
  i.vib_depth = 0.15, i.vib_delay = 0.18;
  return i;
}
Inst Harm() {
  return Pulse(0.25, 0.16, 0.08, 0.5, 0.06);
}
Inst Bass() {
  return Tri(0.5, 0.04);
}

Buffer Start() {
  // Round intro fanfare, 150 BPM, about 2.5 s.
  Buffer b;
  // With four steps to a beat, 0.1 s per step gives 0.4 s beats, i.e. 150 BPM. All three parts and
  // the drums start at 0 on this grid.
  const double st = 0.1;  // sixteenth
  PlaySeq(b, "G4:2 C5 E5 G5:4 E5:2 G5:2 C6:9", 0, st, Lead());
  PlaySeq(b, "E4:2 G4 C5 E5:4 C5:2 E5:2 E5:10", 0, st, Harm());
  PlaySeq(b, "C3:4 C3:2 G3:2 C3:4 G2:2 A2:2 C3:8", 0, st, Bass());
  PlayDrums(b, "K.h.s.h.K.hhS...", 0, st, 0.6);
  // Each jingle's echo delay is 1.5 steps: 0.15 here and in Clear, 0.18 for 0.12 in AllClear,
  // 0.165 for 0.11 in Perfect, and 0.21 for 0.14 in GameOver.
  Echo(b, 0.15, 0.15, 0.2, false);
  return Finish(b, 0.8);
}

Buffer Clear() {
  Buffer b;
  const double st = 0.1;
  PlaySeq(b, "C5:1 E5 G5 C6 r:2 G5:1 C6:1 E6:4 D6:2 E6:2 G6:12", 0, st, Lead());
  PlaySeq(b, "G4:1 C5 E5 G5 r:2 E5:1 G5:1 C6:4 B5:2 C6:2 E6:12", 0, st, Harm());
  PlaySeq(b, "C3:4 r:2 C3:2 F3:4 G3:4 C3:10", 0, st, Bass());
  PlayDrums(b, "K...s...K.K.s.s.K", 0, st, 0.55);
  Echo(b, 0.15, 0.3, 0.3, false);
  return Finish(b, 0.8);
}

Buffer AllClear() {
  Buffer b;
  const double st = 0.12;
  std::string lead =
      "C5:2 E5 G5 C6:4 B5:2 A5:2 G5:4 | F5:2 A5 C6 F6:4 E6:2 D6:2 C6:4 | "
      "D6:2 C6 B5 G5:4 A5:2 B5:2 C6:4 D6:4 | E6:4 D6:2 E6:2 G6:8 C7:12";
  std::string harm =
      "G4:2 C5 E5 G5:4 G5:2 F5:2 E5:4 | C5:2 F5 A5 C6:4 C6:2 A5:2 A5:4 | "
      "B5:2 A5 G5 D5:4 F5:2 G5:2 A5:4 B5:4 | C6:4 B5:2 C6:2 E6:8 G6:12";
  std::string bass =
      "C3:4 C3:4 E3:4 C3:4 | F2:4 F3:4 A2:4 F2:4 | G2:4 G3:4 G2:4 B2:4 | C3:4 G2:4 C3:8 C3:12";
  PlaySeq(b, lead, 0, st, Lead());
  PlaySeq(b, harm, 0, st, Harm());
  PlaySeq(b, bass, 0, st, Bass());
  // One 16-step drum bar is placed per pass at bar * 16 * st, i.e. 0, 1.92 and 3.84 s. The fill
  // below starts at 48 * st = 5.76 s, the fourth bar.
  for (int bar = 0; bar < 3; ++bar) PlayDrums(b, "K.h.s.h.K.hhs.ho", bar * 16 * st, st, 0.5);
  PlayDrums(b, "K.K.S.S.K", 48 * st, st, 0.6);
  Echo(b, 0.18, 0.3, 0.3, false);
  return Finish(b, 0.8);
}

Buffer Perfect() {
  Buffer b;
  const double st = 0.11;
  std::string lead =
      "C6:1 G5 E5 G5 C6 E6 G6:2 E6:2 C6:2 | D6:1 A5 F5 A5 D6 F6 A6:2 F6:2 D6:2 | "
      "E6:2 G6:2 C7:4 B6:2 A6:2 G6:2 F6:2 | E6:4 D6:4 G6:4 B6:4 | C7:16";
  std::string harm =
      "E5:4 G5:4 C6:4 E5:2 G5:2 | F5:4 A5:4 D6:4 F5:2 A5:2 | "
      "G5:4 C6:4 D6:4 C6:4 | C6:4 B5:4 D6:4 F6:4 | E6:16";
  std::string bass =
      "C3:2 C3 G3 C4 C3 C3 G3 C4 | D3:2 D3 A3 D4 D3 D3 A3 D4 | "
      "E3:2 E3 A3 E4 F3 F3 A3 F4 | G3:2 G3 D4 G4 G2 G2 B2 D3 | C3:16";
  PlaySeq(b, lead, 0, st, Lead());
  PlaySeq(b, harm, 0, st, Harm());
  PlaySeq(b, bass, 0, st, Bass());
  for (int bar = 0; bar < 4; ++bar) PlayDrums(b, "K.hhs.hhK.hhs.hS", bar * 16 * st, st, 0.5);
  // The closing pattern starts at 64 * st = 7.04 s, right after the four drum bars above.
  PlayDrums(b, "K...o", 64 * st, st, 0.7);
  Echo(b, 0.165, 0.3, 0.3, false);
  return Finish(b, 0.8);
}

Buffer GameOver() {
  Buffer b;
  const double st = 0.14;
  Inst lead = Lead();
  lead.vib_depth = 0.25;
  PlaySeq(b, "E5:4 D#5:4 D5:4 C#5:4 C5:6 B4:2 A4:12", 0, st, lead);
  PlaySeq(b, "C5:4 B4:4 Bb4:4 A4:4 A4:6 G#4:2 E4:12", 0, st, Harm());
  PlaySeq(b, "A2:8 F2:8 E2:8 A2:12", 0, st, Bass());
  Echo(b, 0.21, 0.3, 0.3, false);
  return Finish(b, 0.8);
}

Buffer LifeUp() {
  Buffer b;
  Inst i = Pulse(0.5, 0.3, 0.05, 0.6, 0.1);
  PlaySeq(b, "E6:1 G6 E7 C7 D7 G7:4", 0, 0.07, i);
  Inst h = Pulse(0.25, 0.16, 0.05, 0.5, 0.1);
  PlaySeq(b, "C6:1 E6 C7 A6 B6 D7:4", 0, 0.07, h);
  Echo(b, 0.1, 0.3, 0.3, false);
  return Finish(b, 0.75);
}

// ---- music loops -------------------------------------------------------------------------

void Arp(Buffer& b, const std::vector<std::vector<int>>& chords, double t0, double step,
         int steps_per_chord, const Inst& in, double vel) {
  // Plays each chord for steps_per_chord steps, walking its notes up and back down without
  // repeating the end notes. For a four-note chord the period is 2 * 4 - 2 = 6, so s = 0..7 gives
  // indices 0,1,2,3,2,1,0,1. Each chord needs at least two notes for that period to be positive.
  for (size_t c = 0; c < chords.size(); ++c) {
    const auto& ch = chords[c];
    for (int s = 0; s < steps_per_chord; ++s) {
      int idx = s % (2 * int(ch.size()) - 2);
      if (idx >= int(ch.size())) idx = 2 * int(ch.size()) - 2 - idx;
      // (c * steps_per_chord + s) is the absolute step, so chords follow each other without a gap.
      // Each note lasts 90% of a step, leaving a short break between repeats.
      Note(b, t0 + (c * steps_per_chord + s) * step, step * 0.9, ch[idx], in, vel);
    }
  }
}

Buffer Bgm() {
  // 140 BPM, 20 bars of 4/4: 34.3 s, loops back into bar 1.
  const double beat = 60.0 / 140.0, st = beat / 4;
  // 20 bars x 4 beats x 18900 per beat = 1,512,000, the loop length handed to FoldLoop below.
  const size_t loop = size_t(20 * 4 * 18900);
  Buffer b;
  Inst lead = Lead();
  lead.vol = 0.26;
  std::string mel =
      "D5:4 F5:2 A5:2 G5:2 F5:2 E5:2 F5:2 | D5:6 r:2 Bb4:2 C5:2 D5:2 F5:2 | "
      "E5:4 G5:2 C6:2 Bb5:2 A5:2 G5:2 E5:2 | A5:8 r:4 E5:2 G5:2 | "
      "F5:4 E5:2 D5:2 A5:4 D6:4 | C6:2 Bb5:2 A5:2 F5:2 D5:4 F5:4 | "
      "G5:4 Bb5:2 A5:2 G5:2 F5:2 E5:2 D5:2 | E5:4 C#5:4 A4:4 r:4 | "
      "A5:4 C6:4 A5:2 G5:2 F5:4 | G5:6 E5:2 C5:4 E5:4 | F5:4 A5:2 D6:2 C6:4 A5:4 | "
      "Bb5:6 A5:2 G5:2 F5:2 D5:4 | C6:4 A5:2 C6:2 F6:4 E6:2 D6:2 | E6:4 C6:2 G5:2 C6:4 E6:4 | "
      "D6:4 F6:2 D6:2 Bb5:4 G5:4 | A5:8 G5:2 F5:2 E5:2 C#5:2 | "
      "D5:2 G5:2 Bb5:2 D6:2 C6:2 Bb5:2 A5:2 G5:2 | E5:2 A5:2 C6:2 E6:2 D6:2 C6:2 B5:2 A5:2 | "
      "F5:2 Bb5:2 D6:2 F6:2 E6:2 D6:2 C6:2 Bb5:2 | C#6:4 A5:4 E5:4 C#5:4";
  PlaySeq(b, mel, 0, st, lead);
  // Chords per bar (root in octave 2/3 for the bass, triad for the arpeggio).
  const char* roots[] = {"D", "Bb", "C", "A", "D",  "Bb", "G", "A", "F",  "C",
                         "D", "Bb", "F", "C", "Bb", "A",  "G", "A", "Bb", "A"};
  const std::vector<std::vector<int>> tri = {
      {62, 65, 69, 74}, {58, 62, 65, 70}, {60, 64, 67, 72}, {57, 60, 64, 69}, {62, 65, 69, 74},
      {58, 62, 65, 70}, {55, 58, 62, 67}, {57, 61, 64, 69}, {60, 65, 69, 72}, {60, 64, 67, 72},
      {62, 65, 69, 74}, {58, 62, 65, 70}, {60, 65, 69, 72}, {60, 64, 67, 72}, {58, 62, 65, 70},
      {57, 61, 64, 69}, {55, 58, 62, 67}, {57, 60, 64, 69}, {58, 62, 65, 70}, {57, 61, 64, 67}};
  Inst arp = Pulse(0.125, 0.11, 0.03, 0.4, 0.03);
  // Sixteen sixteenth steps per chord give one chord per bar, matching the 20 entries of `tri` and
  // `roots`.
  Arp(b, tri, 0, st, 16, arp, 1.0);
  Inst bass = Bass();
  bass.vol = 0.55;
  bass.pan_gate = 0.85;
  std::string bl;
  for (int bar = 0; bar < 20; ++bar) {
    std::string r = roots[bar];
    // Eight notes of 2 steps fill a bar's 16 steps, alternating octaves 2 and 3 of that bar's
    // root. Bar 0, for example, becomes "D2:2 D2:2 D3:2 D2:2 D2:2 D3:2 D2:2 D3:2 ".
    bl += r + "2:2 " + r + "2:2 " + r + "3:2 " + r + "2:2 " + r + "2:2 " + r + "3:2 " + r + "2:2 " +
          r + "3:2 ";
  }
  PlaySeq(b, bl, 0, st, bass);
  for (int bar = 0; bar < 20; ++bar) {
    // Bars 3, 7, 11 and 15 get the variant ending. The bar >= 16 check comes second, so it
    // overrides that pattern for the last four bars.
    const char* pat = (bar % 4 == 3) ? "K.h.s.hhK.h.s.SS" : "K.h.s.h.K.hKs.h.";
    if (bar >= 16) pat = "K.hhS.hhK.hhS.ho";
    PlayDrums(b, pat, bar * 16 * st, st, 0.55);
  }
  // FoldLoop runs before Echo, and Echo gets true here. Normalize is then called directly instead
  // of Finish, so no TrimTail runs on the folded loop.
  FoldLoop(b, loop);
  Echo(b, beat * 0.75, 0.25, 0.18, true);
  Normalize(b, 0.7);
  return b;
}

Buffer Title() {
  // 105 BPM, 16 bars: 36.6 s; calm and a little mysterious.
  const double beat = 60.0 / 105.0, st = beat / 4;
  // 16 bars x 4 beats x 25200 per beat = 1,612,800, the loop length given to FoldLoop.
  const size_t loop = size_t(16 * 4 * 25200);
  Buffer b;
  Inst lead = Pulse(0.25, 0.22, 0.1, 0.7, 0.18);
  lead.vib_depth = 0.18, lead.vib_delay = 0.25, lead.vib_rate = 5;
  std::string mel =
      "E5:6 A5:2 B5:4 C6:4 | A5:8 G5:4 F5:4 | E5:6 G5:2 C6:4 B5:4 | D6:8 B5:4 G5:4 | "
      "C6:6 B5:2 A5:4 E5:4 | F5:4 A5:4 C6:4 A5:4 | D6:6 C6:2 A5:4 F5:4 | G#5:8 B5:4 E5:4 | "
      "A5:4 C6:4 F6:8 | E6:4 D6:4 B5:8 | G5:4 B5:4 E6:4 D6:4 | C6:8 A5:4 E5:4 | "
      "F5:4 A5:4 D6:6 C6:2 | B5:4 D6:4 G6:4 F6:4 | E6:8 D6:4 C6:4 | B5:8 G#5:4 E5:4";
  PlaySeq(b, mel, 0, st, lead);
  Inst echo_lead = lead;
  echo_lead.vol = 0.08;
  echo_lead.wave = Wave::Triangle;
  // A quiet triangle copy of the lead plays the same melody three steps (st * 3) behind it.
  PlaySeq(b, mel, st * 3, st, echo_lead, 1.0, 12);
  const std::vector<std::vector<int>> ch = {
      {57, 60, 64, 69}, {53, 57, 60, 65}, {55, 60, 64, 67}, {55, 59, 62, 67},
      {57, 60, 64, 69}, {53, 57, 60, 65}, {50, 53, 57, 62}, {52, 56, 59, 64},
      {53, 57, 60, 65}, {55, 59, 62, 67}, {52, 55, 59, 64}, {57, 60, 64, 69},
      {50, 53, 57, 62}, {55, 59, 62, 67}, {55, 60, 64, 67}, {52, 56, 59, 64}};
  Inst arp = Pulse(0.5, 0.09, 0.06, 0.3, 0.12);
  // Steps of two sixteenths, eight per chord, again give one chord per 16-step bar.
  Arp(b, ch, 0, st * 2, 8, arp, 1.0);
  Inst bass = Tri(0.5, 0.1);
  const char* roots[] = {"A2", "F2", "C3", "G2", "A2", "F2", "D2", "E2",
                         "F2", "G2", "E2", "A2", "D2", "G2", "C3", "E2"};
  std::string bl;
  for (int bar = 0; bar < 16; ++bar)
    bl += std::string(roots[bar]) + ":6 " + roots[bar] + ":2 " + roots[bar] + ":8 ";
  PlaySeq(b, bl, 0, st, bass);
  for (int bar = 0; bar < 16; ++bar) {
    // The first four bars get a sparser pattern, with 0.35 instead of 0.4 as the last argument.
    if (bar < 4)
      PlayDrums(b, "k.......h.......", bar * 16 * st, st, 0.35);
    else
      PlayDrums(b, "k...h...s...h..h", bar * 16 * st, st, 0.4);
  }
  FoldLoop(b, loop);
  Echo(b, beat * 0.75, 0.35, 0.25, true);
  Normalize(b, 0.7);
  return b;
}

}  // namespace

// Every sound of the game's list, each with the code that composes it; Ogg Vorbis for the two
// music loops.
const std::vector<SoundAsset>& SoundCatalogue() {
  // Built once on the first call as a function-local static and returned by reference. Only Bgm
  // and Title set `ogg`, and the tutorial page turn, named by its own constant, comes last.
  static const std::vector<SoundAsset> list = {
      {SoundFileNames[SND_BGM], true, Bgm},
      {SoundFileNames[SND_CURSOR], false, Cursor},
      {SoundFileNames[SND_CHOICE], false, Choice},
      {SoundFileNames[SND_CANCEL], false, Cancel},
      {SoundFileNames[SND_CHANGE], false, Change},
      {SoundFileNames[SND_JUMP], false, Jump},
      {SoundFileNames[SND_COIN], false, Coin},
      {SoundFileNames[SND_GOAL], false, Goal},
      {SoundFileNames[SND_ITEM_GET], false, ItemGet},
      {SoundFileNames[SND_ITEM_CANCEL], false, ItemCancel},
      {SoundFileNames[SND_OVER], false, Over},
      {SoundFileNames[SND_TIME_OVER], false, TimeOver},
      {SoundFileNames[SND_ALARM], false, Alarm},
      {SoundFileNames[SND_OPTION], false, Option},
      {SoundFileNames[SND_WARP], false, Worp},
      {SoundFileNames[SND_WARP_SET], false, WorpSet},
      {SoundFileNames[SND_WARP_DEL], false, WorpDel},
      {SoundFileNames[SND_SHOT], false, Shot},
      {SoundFileNames[SND_ENEMY_DEAD], false, EnemyDead},
      {SoundFileNames[SND_GAME_OVER], false, GameOver},
      {SoundFileNames[SND_TITLE], true, Title},
      {SoundFileNames[SND_CLEAR], false, Clear},
      {SoundFileNames[SND_ALL_CLEAR], false, AllClear},
      {SoundFileNames[SND_START], false, Start},
      {SoundFileNames[SND_LIFE_UP], false, LifeUp},
      {SoundFileNames[SND_PERFECT], false, Perfect},
      {TutorialPageSoundFile, false, TutoChange},
  };
  return list;
}

}  // namespace ag
