/*
 * Streams one JSON object whose commas and braces are tracked by flags, not by a document tree.
 * Members and array runs alike become text in Dump before they reach the stream, so a failed
 * conversion leaves no half-written value there. Between BeginArray and EndArray only Element may
 * be called, since a member would land inside the open array. Finish comes last and closes the
 * object.
 */
#include "cli/json_writer.h"

#include <algorithm>
#include <utility>

namespace statmod_cli {
namespace {

// Elements gathered before they are written: few enough to cost nothing, enough to write in
// long runs.
constexpr std::size_t kElementsPerRun = 4096;

}  // namespace

JsonObjectWriter::JsonObjectWriter(std::ostream& out) : out_(out) {
  out_ << '{';
}

std::string JsonObjectWriter::Dump(const nlohmann::json& value, std::string_view where) {
  using nlohmann::json;
  try {
    return value.dump();
  } catch (const json::type_error&) {
    // The only type error of a dump is a text that is not UTF-8.
    const std::string name(where);
    // An array is dumped run by run under one key, so a name already noted is not added again.
    if (std::find(replaced_.begin(), replaced_.end(), name) == replaced_.end()) {
      replaced_.push_back(name);
    }
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

void JsonObjectWriter::Key(std::string_view key) {
  if (!firstMember_) out_ << ',';
  firstMember_ = false;
  out_ << Dump(nlohmann::json(std::string(key)), "a member's name") << ':';
}

void JsonObjectWriter::Member(std::string_view key, const nlohmann::json& value) {
  Key(key);
  out_ << Dump(value, key);
}

void JsonObjectWriter::Members(const nlohmann::json& object) {
  if (!object.is_object()) return;
  for (const auto& [key, value] : object.items()) Member(key, value);
}

void JsonObjectWriter::BeginArray(std::string_view key) {
  Key(key);
  out_ << '[';
  arrayKey_ = std::string(key);
  firstElement_ = true;
  pending_ = nlohmann::json::array();
}

void JsonObjectWriter::Element(nlohmann::json value) {
  pending_.push_back(std::move(value));
  if (pending_.size() >= kElementsPerRun) FlushElements();
}

void JsonObjectWriter::FlushElements() {
  // With 8192 elements, Element has already flushed two full runs; returning here keeps EndArray
  // from writing a stray comma.
  if (pending_.empty()) return;
  const std::string text = Dump(pending_, arrayKey_);
  // The run's elements without its brackets.
  if (!firstElement_) out_ << ',';
  // A run dumped as "[1,2]" has 5 characters; the 3 from offset 1 are "1,2".
  out_.write(text.data() + 1, static_cast<std::streamsize>(text.size() - 2));
  firstElement_ = false;
  pending_ = nlohmann::json::array();
}

void JsonObjectWriter::EndArray() {
  FlushElements();
  out_ << ']';
  arrayKey_.clear();
}

const std::vector<std::string>& JsonObjectWriter::Finish() {
  if (!replaced_.empty()) {
    nlohmann::json notes = nlohmann::json::array();
    for (const std::string& where : replaced_) {
      notes.push_back("bytes that are not UTF-8 in " + where + " were written as U+FFFD");
    }
    // A noted key may itself hold bad bytes, and writing the notes would then add "notes" to the
    // list; the copy restores it for the caller.
    const std::vector<std::string> replaced = replaced_;
    Member("notes", notes);
    replaced_ = replaced;
  }
  out_ << '}';
  return replaced_;
}

}  // namespace statmod_cli
