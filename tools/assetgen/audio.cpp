// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace ag {

// Equal temperament: MIDI 69 is 440 Hz and each 12 steps doubles the frequency, so 81 gives 880 Hz
// and 57 gives 220 Hz. Fractional values give the in-between pitches that glides, slides and
// vibrato need.
double MidiFreq(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

namespace {

// Polynomial band-limited step correction. t is the phase in [0,1) and dt is the phase advance per
// sample. The result is nonzero only within one sample of the wrap, on either side, and it rounds
// off the jump there. For example, dt 0.01 and t 0.005 give t = 0.5 and a result of 0.5 + 0.5 -
// 0.25 - 1 = -0.25.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Adds one note into b. hold is dur scaled by pan_gate, and the release runs after it, so the
// sound can extend past dur. The buffer grows first to cover hold plus release. The envelope,
// pitch and wave value are recomputed for every sample.
void Render(Buffer& b, double t, double dur, double m0, double m1, const Inst& in, double vel) {
  double hold = std::max(0.0, dur * in.pan_gate);
  double total = hold + in.release;
  // The start is rounded to the nearest sample; for example, t = 0.5 s gives sample 22050.
  size_t start = size_t(std::llround(t * kRate));
  size_t n = size_t(std::ceil(total * kRate));
  b.Ensure(start + n + 1);
  double phase = 0.0;
  // The noise register is reseeded to 1 on every call, so each noise note repeats the same bit
  // sequence from its start.
  uint32_t lfsr = 1;
  double noise_acc = 0.0, noise_val = 1.0;
  // The 2 ms floor keeps tt / attack finite when in.attack is zero.
  double attack = std::max(in.attack, 0.002);
  double release_level = 0.0;
  for (size_t i = 0; i < n; ++i) {
    double tt = double(i) / kRate;
    // Envelope.
    double env;
    if (tt < hold) {
      if (tt < attack) env = tt / attack;
      else if (tt < attack + in.decay) env = 1.0 - (1.0 - in.sustain) * (tt - attack) / in.decay;
      else env = in.sustain;
      // Stores the last envelope value of the hold, so the release falls from wherever the decay
      // had reached rather than from full level.
      release_level = env;
      // With no release, the last 2 ms of the hold ramp linearly to zero so the note does not stop
      // on a step; for example, 1 ms before the end the envelope is halved.
      if (hold - tt < 0.002 && in.release <= 0.0) env *= (hold - tt) / 0.002;
    } else {
      // A zero release gives r = 1, which makes the envelope silent as soon as the hold ends.
      double r = in.release > 0 ? (tt - hold) / in.release : 1.0;
      env = release_level * std::max(0.0, 1.0 - r);
      env *= env > 0 ? 1.0 : 0.0;
    }
    // Pitch.
    double m = m0 + (m1 - m0) * std::min(1.0, dur > 0 ? tt / dur : 1.0);
    // Adds up to in.slide semitones, reached linearly at slide_time and held after that; a
    // slide_time of zero applies the whole slide at once.
    if (in.slide != 0.0) m += in.slide * std::min(1.0, in.slide_time > 0 ? tt / in.slide_time : 1.0);
    if (in.vib_depth > 0.0 && tt > in.vib_delay) {
      // The vibrato depth fades in over 0.2 s after vib_delay.
      double ramp = std::min(1.0, (tt - in.vib_delay) / 0.2);
      m += in.vib_depth * ramp * std::sin(2 * M_PI * in.vib_rate * (tt - in.vib_delay));
    }
    double f = MidiFreq(m);
    double dt = f / kRate;
    double v = 0.0;
    switch (in.wave) {
      case Wave::Square: {
        // The duty moves linearly with time and is clamped to 0.05..0.95.
        double duty = std::clamp(in.duty + in.duty_sweep * tt, 0.05, 0.95);
        v = phase < duty ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        // The falling edge sits at phase == duty. Shifting the phase by 1 - duty moves that edge
        // onto the wrap, so the same correction applies there.
        v -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
        // The pulse averages duty - (1 - duty) = 2 * duty - 1; for example, duty 0.25 has a mean
        // of -0.5, so 0.5 is added.
        v -= (2 * duty - 1);  // remove DC
        break;
      }
      case Wave::Triangle: {
        double tri = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        v = std::round(tri * 7.5) / 7.5;  // 16-step chip triangle
        break;
      }
      case Wave::Saw:
        v = 2 * phase - 1 - PolyBlep(phase, dt);
        break;
      case Wave::Sine:
        v = std::sin(2 * M_PI * phase);
        break;
      case Wave::Noise:
      case Wave::MetalNoise: {
        // The register is clocked at 16 times the note frequency; for example, at 440 Hz that is
        // 7040 shifts per second, about 0.16 per sample, with the value held between shifts.
        noise_acc += f / kRate * 16.0;
        while (noise_acc >= 1.0) {
          noise_acc -= 1.0;
          // The two noise kinds differ only in which bit is XORed with bit 0, which changes the
          // bit sequence.
          int tap = in.wave == Wave::Noise ? 1 : 6;
          uint32_t bit = ((lfsr >> 0) ^ (lfsr >> tap)) & 1u;
          // The feedback bit enters at bit 14, so the register keeps 15 bits.
          lfsr = (lfsr >> 1) | (bit << 14);
          noise_val = (lfsr & 1u) ? 1.0 : -1.0;
        }
        v = noise_val;
        break;
      }
    }
    phase += dt;
    // Keeps the phase in [0,1) for the wave formulas above.
    phase -= std::floor(phase);
    // Adds to what is already there, so overlapping notes sum; nothing is clipped here.
    b.s[start + i] += float(v * env * in.vol * vel);
  }
}

// Letter, any number of # or b (each moving one semitone), then the octave. For example, "F#4"
// gives 6 + 12 * 5 = 66, "C4" gives 60 and "Bb3" gives 10 + 48 = 58. A token with no octave part,
// such as "C", or a first letter outside A..G, such as "r", gives ok false.
int NoteValue(const std::string& tok, bool* ok) {
  *ok = false;
  if (tok.empty()) return 0;
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char c = char(std::toupper(tok[0]));
  if (c < 'A' || c > 'G') return 0;
  int v = base[c - 'A'];
  size_t i = 1;
  while (i < tok.size() && (tok[i] == '#' || tok[i] == 'b')) {
    v += tok[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= tok.size()) return 0;
  int oct = std::atoi(tok.c_str() + i);
  *ok = true;
  return 12 * (oct + 1) + v;
}

}  // namespace

// Note and Glide both forward to Render; Note passes the same pitch as start and end.
void Note(Buffer& b, double t, double dur, double midi, const Inst& in, double vel) {
  Render(b, t, dur, midi, midi, in, vel);
}

void Glide(Buffer& b, double t, double dur, double m0, double m1, const Inst& in, double vel) {
  Render(b, t, dur, m0, m1, in, vel);
}

// Two layers start at t: a sine that glides down from 79 to 43 over 0.13 s, and a very short noise
// click.
void Kick(Buffer& b, double t, double vel) {
  Inst k;
  k.wave = Wave::Sine;
  k.attack = 0.001;
  k.decay = 0.12;
  k.sustain = 0.0;
  k.release = 0.02;
  k.vol = 0.55;
  Glide(b, t, 0.13, 55 + 24, 55 - 12, k, vel);
  Inst click;
  click.wave = Wave::Noise;
  click.attack = 0.001;
  click.decay = 0.012;
  click.sustain = 0.0;
  click.release = 0.005;
  click.vol = 0.12;
  Note(b, t, 0.015, 100, click, vel);
}

// A noise burst for the rattle plus a short triangle body that glides down from 57 to 50.
void Snare(Buffer& b, double t, double vel) {
  Inst n;
  n.wave = Wave::Noise;
  n.attack = 0.001;
  n.decay = 0.14;
  n.sustain = 0.0;
  n.release = 0.03;
  n.vol = 0.26;
  Note(b, t, 0.16, 96, n, vel);
  Inst body;
  body.wave = Wave::Triangle;
  body.attack = 0.001;
  body.decay = 0.07;
  body.sustain = 0.0;
  body.release = 0.01;
  body.vol = 0.3;
  Glide(b, t, 0.08, 57, 50, body, vel);
}

// An open hat differs only in its longer decay and length.
void Hat(Buffer& b, double t, double vel, bool open) {
  Inst h;
  h.wave = Wave::MetalNoise;
  h.attack = 0.001;
  h.decay = open ? 0.16 : 0.035;
  h.sustain = 0.0;
  h.release = 0.01;
  h.vol = 0.08;
  Note(b, t, open ? 0.17 : 0.04, 118, h, vel);
}

// Every token except "|" advances time by len * step, including rests and tokens NoteValue
// rejects. len carries over until another ":len" appears, even one written on a bar marker.
// Example: "C4:2 D4 r E4:1" with step 0.25 from 0 gives C4 at 0 and D4 at 0.5, both 0.5 long, a
// rest, then E4 at 1.5 lasting 0.25, and the end marker at 1.75.
std::vector<SeqEvent> ParseSeq(const std::string& text, double t0, double step) {
  std::vector<SeqEvent> out;
  std::istringstream in(text);
  std::string tok;
  double t = t0;
  double len = 1;
  while (in >> tok) {
    std::string name = tok;
    size_t colon = tok.find(':');
    if (colon != std::string::npos) {
      name = tok.substr(0, colon);
      len = std::atof(tok.c_str() + colon + 1);
    }
    if (name == "|") continue;  // bar marker
    bool ok = false;
    int midi = NoteValue(name, &ok);
    if (ok) out.push_back({t, len * step, double(midi)});
    t += len * step;
  }
  // The end marker uses midi -1 and carries the time after the last token; PlaySeq looks for it.
  out.push_back({t, 0, -1});  // end marker
  return out;
}

// Returns that end time, so the next sequence can start where this one stops.
double PlaySeq(Buffer& b, const std::string& text, double t0, double step, const Inst& in,
               double vel, double transpose) {
  auto ev = ParseSeq(text, t0, step);
  double end = t0;
  for (auto& e : ev) {
    if (e.midi < 0) {
      end = e.t;
      continue;
    }
    Note(b, e.t, e.dur, e.midi + transpose, in, vel);
  }
  return end;
}

// Every character takes one step, and any character not listed, such as '.', is a rest. 'x' layers
// a soft kick and a closed hat.
void PlayDrums(Buffer& b, const std::string& pattern, double t0, double step, double vel) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    double t = t0 + i * step;
    switch (pattern[i]) {
      case 'k': Kick(b, t, vel * 0.8); break;
      case 'K': Kick(b, t, vel); break;
      case 's': Snare(b, t, vel * 0.7); break;
      case 'S': Snare(b, t, vel); break;
      case 'h': Hat(b, t, vel); break;
      case 'o': Hat(b, t, vel, true); break;
      case 'x': Kick(b, t, vel * 0.8); Hat(b, t, vel); break;
      default: break;
    }
  }
}

// Ensure first pads a short buffer with silence. With length 100 and 250 samples, samples 130 and
// 230 both add into 30, so tails past the end sound at the start of the next repeat.
void FoldLoop(Buffer& b, size_t length) {
  b.Ensure(length);
  for (size_t i = length; i < b.s.size(); ++i) b.s[i % length] += b.s[i];
  b.s.resize(length);
}

void Echo(Buffer& b, double delay_s, double feedback, double mix, bool loop) {
  size_t d = size_t(delay_s * kRate);
  if (d == 0 || b.s.empty()) return;
  size_t n = b.s.size();
  std::vector<float> wet(n, 0.0f);
  if (loop) {
    // Run the delay line over several passes of the loop so that the wrap is continuous.
    std::vector<float> line(d, 0.0f);
    size_t pos = 0;
    // Only the fourth pass is kept. By then the delay line holds the echoes of earlier passes, so
    // echoes from the end of the loop carry over its start.
    for (int pass = 0; pass < 4; ++pass)
      for (size_t i = 0; i < n; ++i) {
        float out = line[pos];
        line[pos] = b.s[i] + out * float(feedback);
        pos = (pos + 1) % d;
        if (pass == 3) wet[i] = out;
      }
  } else {
    // Counts the echoes needed for feedback^k to fall to 0.001, then multiplies by the delay; for
    // example, feedback 0.5 gives 9.97 + 1, truncated to 10, so 10 * d samples. The 0.01 floor
    // keeps the logarithm finite.
    size_t tail = size_t(std::log(0.001) / std::log(std::max(feedback, 0.01)) + 1) * d;
    b.Ensure(n + tail);
    wet.assign(b.s.size(), 0.0f);
    // A feedback comb: each wet sample is the dry sample d back plus the wet sample d back times
    // feedback.
    for (size_t i = d; i < b.s.size(); ++i) wet[i] = b.s[i - d] + wet[i - d] * float(feedback);
    n = b.s.size();
  }
  for (size_t i = 0; i < n; ++i) b.s[i] += wet[i] * float(mix);
}

void LowPass(Buffer& b, double cutoff) {
  // One-pole coefficient; for example, a cutoff of kRate / (2π), about 7019 Hz, gives a = 1 -
  // e^-1, about 0.632. The state starts at 0, so the first samples ramp in.
  double a = 1.0 - std::exp(-2 * M_PI * cutoff / kRate);
  double y = 0;
  for (auto& s : b.s) {
    y += a * (s - y);
    s = float(y);
  }
}

void Normalize(Buffer& b, double peak) {
  float m = 0;
  for (float s : b.s) m = std::max(m, std::fabs(s));
  // A silent buffer is left as it is, which avoids dividing by zero.
  if (m <= 0) return;
  float g = float(peak / m);
  for (auto& s : b.s) s *= g;
}

// Drops trailing samples below threshold, then fades the last min(n, 441) samples (10 ms at kRate)
// linearly, so the final sample becomes exactly 0.
void TrimTail(Buffer& b, double threshold) {
  size_t n = b.s.size();
  while (n > 0 && std::fabs(b.s[n - 1]) < threshold) --n;
  b.s.resize(n);
  size_t fade = std::min<size_t>(n, 441);
  for (size_t i = 0; i < fade; ++i) b.s[n - fade + i] *= float(1.0 - double(i + 1) / fade);
}

void Mix(Buffer& dst, const Buffer& src, double gain, size_t offset) {
  dst.Ensure(offset + src.s.size());
  for (size_t i = 0; i < src.s.size(); ++i) dst.s[offset + i] += float(src.s[i] * gain);
}

namespace {
// Little-endian, as RIFF needs.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xffff);
  Put16(v, x >> 16);
}
}  // namespace

// Writes the 44-byte header (RIFF size = 36 + data bytes) for 16-bit mono PCM, then one sample
// every 2 bytes. A sample is clamped to [-1, 1] before scaling, so -1 maps to -32767.
std::vector<uint8_t> EncodeWav(const Buffer& b) {
  std::vector<uint8_t> v;
  uint32_t data = uint32_t(b.s.size() * 2);
  v.reserve(44 + size_t(data));
  v.insert(v.end(), {'R', 'I', 'F', 'F'});
  Put32(v, 36 + data);
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(v, 16);
  Put16(v, 1);      // PCM
  Put16(v, 1);      // mono
  Put32(v, kRate);
  Put32(v, kRate * 2);
  Put16(v, 2);
  Put16(v, 16);
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  Put32(v, data);
  for (float s : b.s) {
    long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(v, uint16_t(int16_t(q)));
  }
  return v;
}

// Returns an empty vector if the encoder cannot be set up, which GenerateAll treats as failure.
// The three header packets are flushed onto their own pages first, then audio follows in chunks of
// 4096 samples copied into channel 0. Once the input runs out, a zero-length write marks its end,
// and the loop runs until a page with the end-of-stream flag has been written.
std::vector<uint8_t> EncodeOggVorbis(const Buffer& b, int serial, float quality) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Zelvane");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  ogg_packet h0, h1, h2;
  vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
  ogg_stream_packetin(&os, &h0);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  ogg_page og;
  auto emit = [&](const ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  while (ogg_stream_flush(&os, &og)) emit(og);
  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    if (pos < b.s.size()) {
      size_t n = std::min(chunk, b.s.size() - pos);
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      std::memcpy(buf[0], b.s.data() + pos, n * sizeof(float));
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og)) {
          emit(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// Walks the chunks from byte 12, skipping unknown ones with their padding byte for odd lengths. A
// "fmt " chunk must come before "data"; only PCM format 1 at 16 bits is accepted. Samples are
// scaled by 1/32768 and returned interleaved, without splitting channels.
bool DecodeWav(const std::vector<uint8_t>& d, std::vector<float>* samples, int* rate,
               int* channels) {
  auto u16 = [&](size_t o) { return uint32_t(d[o] | (d[o + 1] << 8)); };
  auto u32 = [&](size_t o) { return u16(o) | (u16(o + 2) << 16); };
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4))
    return false;
  size_t p = 12;
  int bits = 0;
  bool fmt = false;
  while (p + 8 <= d.size()) {
    uint32_t len = u32(p + 4);
    if (!std::memcmp(d.data() + p, "fmt ", 4) && p + 24 <= d.size()) {
      if (u16(p + 8) != 1) return false;
      *channels = int(u16(p + 10));
      *rate = int(u32(p + 12));
      bits = int(u16(p + 22));
      fmt = true;
    } else if (!std::memcmp(d.data() + p, "data", 4)) {
      if (!fmt || bits != 16 || p + 8 + len > d.size()) return false;
      samples->clear();
      // The i + 1 < len test drops a trailing odd byte.
      for (size_t i = 0; i + 1 < len; i += 2)
        samples->push_back(float(int16_t(u16(p + 8 + i))) / 32768.0f);
      return true;
    }
    p += 8 + len + (len & 1);
  }
  return false;
}

// Feeds the whole input to the sync layer at once and follows the serial number of the first page.
// The first three packets must be Vorbis headers, and only then is the decoder set up. Only
// channel 0 is kept.
bool DecodeOggVorbis(const std::vector<uint8_t>& data, std::vector<float>* samples, int* rate,
                     int* channels) {
  ogg_sync_state oy;
  ogg_sync_init(&oy);
  char* buf = ogg_sync_buffer(&oy, long(data.size()));
  std::memcpy(buf, data.data(), data.size());
  ogg_sync_wrote(&oy, long(data.size()));
  ogg_stream_state os;
  bool stream_init = false;
  vorbis_info vi;
  vorbis_comment vc;
  vorbis_info_init(&vi);
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  bool dsp = false;
  int headers = 0;
  bool ok = true;
  samples->clear();
  ogg_page og;
  while (ok && ogg_sync_pageout(&oy, &og) == 1) {
    if (!stream_init) {
      ogg_stream_init(&os, ogg_page_serialno(&og));
      stream_init = true;
    }
    if (ogg_stream_pagein(&os, &og) != 0) {
      ok = false;
      break;
    }
    ogg_packet op;
    while (ogg_stream_packetout(&os, &op) == 1) {
      if (headers < 3) {
        if (vorbis_synthesis_headerin(&vi, &vc, &op) != 0) {
          ok = false;
          break;
        }
        if (++headers == 3) {
          vorbis_synthesis_init(&vd, &vi);
          vorbis_block_init(&vd, &vb);
          dsp = true;
        }
        continue;
      }
      // A packet that fails synthesis is skipped, not treated as an error.
      if (vorbis_synthesis(&vb, &op) == 0) vorbis_synthesis_blockin(&vd, &vb);
      float** pcm;
      int n;
      while ((n = vorbis_synthesis_pcmout(&vd, &pcm)) > 0) {
        for (int i = 0; i < n; ++i) samples->push_back(pcm[0][i]);
        vorbis_synthesis_read(&vd, n);
      }
    }
  }
  ok = ok && headers == 3;
  if (ok) {
    *rate = int(vi.rate);
    *channels = vi.channels;
  }
  // Tears down only what was initialized, in reverse order of setup.
  if (dsp) {
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
  }
  if (stream_init) ogg_stream_clear(&os);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  ogg_sync_clear(&oy);
  return ok;
}

}  // namespace ag
