// A JSON object written to a stream as its members are produced, so that a document of millions
// of values never stands whole in memory: small members go as nlohmann-json values, each written
// and forgotten at once; a long array goes element by element, gathered in short runs.
//
// Every text is checked as UTF-8 (JSON text is UTF-8). Bytes that are not, as in the labels of a
// worksheet saved in another encoding, are written as U+FFFD; the writer keeps the name of each
// member where that happened, and Finish adds them to the document as "notes" and tells the
// caller, so that the replacement is never silent.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace statmod_cli {

class JsonObjectWriter {
 public:
  explicit JsonObjectWriter(std::ostream& out);

  // A member of the object.
  void Member(std::string_view key, const nlohmann::json& value);
  // Each member of an object, in its order.
  void Members(const nlohmann::json& object);

  // An array member written element by element, between BeginArray and EndArray.
  void BeginArray(std::string_view key);
  void Element(nlohmann::json value);
  void EndArray();

  // Closes the object (after a "notes" member when texts were replaced). The members whose
  // texts held bytes that are not UTF-8, empty when there were none.
  const std::vector<std::string>& Finish();

 private:
  // value's text; bytes that are not UTF-8 become U+FFFD and `where` is noted.
  std::string Dump(const nlohmann::json& value, std::string_view where);
  void Key(std::string_view key);
  void FlushElements();

  std::ostream& out_;
  bool firstMember_ = true;
  std::string arrayKey_;
  bool firstElement_ = true;
  nlohmann::json pending_ = nlohmann::json::array();  // elements not yet written
  std::vector<std::string> replaced_;
};

}  // namespace statmod_cli
