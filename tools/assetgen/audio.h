// SPDX-License-Identifier: GPL-3.0-or-later
// Zelvane asset generator: a small chiptune synthesiser, a note sequencer and the WAV /
// Ogg Vorbis writers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ag {

constexpr int kRate = 44100;

enum class Wave { Square, Triangle, Saw, Sine, Noise, MetalNoise };

struct Inst {
  Wave wave = Wave::Square;
  double duty = 0.5;
  double attack = 0.004, decay = 0.08, sustain = 0.7, release = 0.06;
  double vol = 0.3;
  double vib_depth = 0.0;  // semitones
  double vib_rate = 5.5;   // Hz
  double vib_delay = 0.15; // seconds before vibrato fades in
  double slide = 0.0;      // semitones of pitch change over slide_time (negative = down)
  double slide_time = 0.0;
  double duty_sweep = 0.0; // duty change per second (pulse width modulation)
  double pan_gate = 1.0;   // fraction of the note length held before release (staccato < 1)
};

struct Buffer {
  std::vector<float> s;
  void Ensure(size_t n) {
    if (s.size() < n) s.resize(n, 0.0f);
  }
  double Seconds() const { return double(s.size()) / kRate; }
};

double MidiFreq(double midi);

// Adds one note: start t (s), length dur (s, before the release), pitch midi (fractional ok).
void Note(Buffer& b, double t, double dur, double midi, const Inst& in, double vel = 1.0);
// A note whose pitch glides linearly in semitones from m0 to m1 over its length.
void Glide(Buffer& b, double t, double dur, double m0, double m1, const Inst& in, double vel = 1.0);

// Drum hits.
void Kick(Buffer& b, double t, double vel = 1.0);
void Snare(Buffer& b, double t, double vel = 1.0);
void Hat(Buffer& b, double t, double vel = 1.0, bool open = false);

// Sequencer text: tokens "C5", "F#4", "Bb3", "r" (rest), each optionally ":len" in steps;
// a missing length repeats the last one. Returns the time after the last token.
struct SeqEvent {
  double t, dur, midi;
};
std::vector<SeqEvent> ParseSeq(const std::string& text, double t0, double step);
double PlaySeq(Buffer& b, const std::string& text, double t0, double step, const Inst& in,
               double vel = 1.0, double transpose = 0.0);
// Drum pattern, one character per step: k kick, s snare, h hat, o open hat, K/S accented,
// '.' rest.
void PlayDrums(Buffer& b, const std::string& pattern, double t0, double step, double vel = 1.0);

// Folds every sample at or beyond `length` back onto the start (for seamless loops) and
// cuts the buffer to exactly `length` samples.
void FoldLoop(Buffer& b, size_t length);
// Feedback echo; for loops the echo wraps around.
void Echo(Buffer& b, double delay_s, double feedback, double mix, bool loop);
// One-pole low-pass smoothing (cutoff Hz).
void LowPass(Buffer& b, double cutoff);
// Scales to the given peak; cuts trailing near-silence when trim is set (with a short fade).
void Normalize(Buffer& b, double peak);
void TrimTail(Buffer& b, double threshold = 0.0015);
void Mix(Buffer& dst, const Buffer& src, double gain, size_t offset = 0);

std::vector<uint8_t> EncodeWav(const Buffer& b);
std::vector<uint8_t> EncodeOggVorbis(const Buffer& b, int serial, float quality);

// Decoders (used by the tests): return false when the data is not decodable.
bool DecodeWav(const std::vector<uint8_t>& data, std::vector<float>* samples, int* rate,
               int* channels);
bool DecodeOggVorbis(const std::vector<uint8_t>& data, std::vector<float>* samples, int* rate,
                     int* channels);

}  // namespace ag
