// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/trace.h"

#include <cstring>
#include <optional>

#include "playback/json_text.h"
#include "platform/kit.h"
#include "core/assets.h"

namespace {

// Small writer for "key":value pairs that keeps the commas right.
class ObjectWriter {
 public:
  // Writes '{' now and '}' when the writer leaves scope, so objects close in reverse order of
  // creation; copying is deleted so that no brace is written twice.
  explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
  ~ObjectWriter() { out_ += '}'; }
  ObjectWriter(const ObjectWriter&) = delete;
  ObjectWriter& operator=(const ObjectWriter&) = delete;

  // Puts a comma before every key but the first, then returns the string so the caller appends
  // exactly one value right after it.
  std::string& Key(const char* key) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += key;
    out_ += "\":";
    return out_;
  }
  void Int(const char* key, int64_t value) { AppendJsonInt(Key(key), value); }
  void Float(const char* key, float value) { AppendJsonFloat(Key(key), value); }

 private:
  std::string& out_;
  bool first_ = true;
};

// Each value is read as a double, then narrowed to float for float fields or truncated to int64_t
// for the others.
void AppendFields(ObjectWriter& o, const TraceGroup& group, int element, int64_t frame) {
  for (const TraceField& field : group.fields) {
    const double value = field.read(element, frame);
    if (field.is_float) {
      o.Float(field.name, static_cast<float>(value));
    } else {
      o.Int(field.name, static_cast<int64_t>(value));
    }
  }
}

// A null text is written as an empty JSON string, so the array always has `count` entries.
template <typename Read>
void AppendStringArray(std::string& out, int count, Read read) {
  out += '[';
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    const char* text = read(i);
    AppendJsonString(out, text ? text : "");
  }
  out += ']';
}

// The sounds still sounding after the flip, in any buffer, in sound-table order.
void AppendPlaying(std::string& out) {
  out += '[';
  bool first = true;
  for (int slot = 0; slot < SOUND_COUNT; ++slot) {
    // Only a result of exactly 1 counts as playing.
    if (KitIsSoundPlaying(SoundTable[slot]) != 1) continue;
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, SoundFileNames[slot]);
  }
  out += ']';
}

}  // namespace

// With kGroups, "warps" a opens an outer "warps" object and an inner "a"; "warps" b keeps the same
// outer and replaces the inner; the inner-less "warps" group then writes charges_left into the
// outer itself.
void AppendTraceFrame(std::string& out, int64_t frame) {
  ObjectWriter o(out);
  // The groups come in the trace's order; one that shares its outer key with the one
  // before it goes on inside the same object or array.
  std::optional<ObjectWriter> outer, inner;
  const char* outer_key = nullptr;
  for (const TraceGroup& group : TraceGroups()) {
    // Closing the previous inner object first keeps the next keys from landing inside it.
    inner.reset();
    if (group.outer == nullptr) {
      // A top-level group closes any open outer object, so its fields go into the frame object
      // itself.
      outer.reset();
      outer_key = nullptr;
      AppendFields(o, group, group.element, frame);
      continue;
    }
    if (outer_key == nullptr || std::strcmp(outer_key, group.outer) != 0) {
      outer.reset();
      outer_key = group.outer;
      if (group.array_length > 0) {
        // Cleared so that a following group with the same key starts a new key rather than writing
        // into the finished array.
        outer_key = nullptr;
        std::string& a = o.Key(group.outer);
        a += '[';
        for (int i = 0; i < group.array_length; ++i) {
          if (i > 0) a += ',';
          ObjectWriter element(a);
          AppendFields(element, group, i, frame);
        }
        a += ']';
        continue;
      }
      outer.emplace(o.Key(group.outer));
    }
    if (group.inner != nullptr) {
      inner.emplace(outer->Key(group.inner));
      AppendFields(*inner, group, group.element, frame);
    } else {
      AppendFields(*outer, group, group.element, frame);
    }
  }
  // Inner is closed before outer so the braces nest, and both are closed before the last three
  // keys go on the frame object, which closes when `o` is destroyed.
  inner.reset();
  outer.reset();
  AppendStringArray(o.Key("sounds"), KitFrameSoundCount(), KitFrameSound);
  AppendPlaying(o.Key("playing"));
  AppendStringArray(o.Key("texts"), KitFrameTextCount(), KitFrameText);
}

TraceWriter::~TraceWriter() {
  Close();
}

bool TraceWriter::Open(const char* path) {
  file_ = std::fopen(path, "wb");
  if (file_ == nullptr) return false;
  // A long replay writes hundreds of megabytes; large blocks keep that cheap.
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
  line_.reserve(4096);
  return true;
}

void TraceWriter::WriteFrame(int64_t frame) {
  if (file_ == nullptr) return;
  line_.clear();
  AppendTraceFrame(line_, frame);
  line_ += '\n';
  // A short write marks the file failed but writing goes on; Close reports the failure.
  if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size()) failed_ = true;
}

void TraceWriter::Flush() {
  if (file_ != nullptr && std::fflush(file_) != 0) failed_ = true;
}

// Safe to call twice, and a failure stays recorded after the file is closed.
bool TraceWriter::Close() {
  if (file_ != nullptr) {
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
  }
  return !failed_;
}
