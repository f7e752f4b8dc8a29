// How every plandock command takes its words apart into flags, their values
// and plain words, so that all commands read their arguments alike.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plandock {

// How many words follow a flag as its values. A flag with `more` also takes
// every following word that is not a flag (a list of files). A flag of one
// value may be given once, with `per_word` once after each plain word, or
// with `repeat` any number of times.
struct FlagShape {
  int values = 0;
  bool more = false;
  bool per_word = false;
  bool repeat = false;
};

// What a command does with its words; each call may fail with a one-line
// *error, which ends the reading.
class CommandWords {
 public:
  virtual ~CommandWords() = default;
  // The shape of flag `name`, or nothing when the command has no such flag.
  virtual std::optional<FlagShape> Shape(std::string_view name) const = 0;
  virtual bool Flag(std::string_view name, const std::vector<std::u16string>& values,
                    std::string* error) = 0;
  // A word that is neither a flag nor a flag's value.
  virtual bool Word(const std::u16string& word, std::string* error) = 0;
  // The error for a flag the command does not have.
  virtual std::string UnknownFlag(std::string_view name) const;
};

// Sets *error to the one-line `text` and returns false.
bool Fail(std::string* error, std::string text);

// One row of a command's flag table: what the flag does to the command's request.
template <typename Request>
struct FlagRow {
  std::string_view name;
  FlagShape shape;
  bool (*take)(Request& request, const std::vector<std::u16string>& values, std::string* error);
};

// Rows' takes that set a field of the request: a switch to true, or a field
// to the flag's value.
template <typename Request, bool Request::*field>
bool TakeSwitch(Request& request, const std::vector<std::u16string>&, std::string*) {
  request.*field = true;
  return true;
}
template <typename Request, auto field>
bool TakeValue(Request& request, const std::vector<std::u16string>& values, std::string*) {
  request.*field = values[0];
  return true;
}

// A word taker for a command of one FILE, kept in request.path.
template <typename Request>
bool TakeOneFile(Request& request, const std::u16string& word, std::string* error) {
  if (request.path) return Fail(error, "only one FILE may be given");
  request.path = word;
  return true;
}

// The words of a command whose flags are a table and whose plain words go to
// `word`.
template <typename Request>
class FlagTableWords : public CommandWords {
 public:
  using Row = FlagRow<Request>;
  using WordTaker = bool (*)(Request& request, const std::u16string& word, std::string* error);

  FlagTableWords(std::span<const Row> rows, WordTaker word, Request& request)
      : rows_(rows), word_(word), request_(request) {}

  std::optional<FlagShape> Shape(std::string_view name) const override {
    const Row* row = Find(name);
    if (row == nullptr) return std::nullopt;
    return row->shape;
  }
  bool Flag(std::string_view name, const std::vector<std::u16string>& values,
            std::string* error) override {
    return Find(name)->take(request_, values, error);
  }
  bool Word(const std::u16string& word, std::string* error) override {
    return word_(request_, word, error);
  }

 protected:
  const Row* Find(std::string_view name) const {
    for (const Row& row : rows_) {
      if (row.name == name) return &row;
    }
    return nullptr;
  }
  Request& request() { return request_; }

 private:
  std::span<const Row> rows_;
  WordTaker word_;
  Request& request_;
};

// Reads `args` (UTF-8) into `command`: "--flag=value" is "--flag value" for a
// flag of one value, "--" makes every later word a plain word, and "-h" is
// "--help". Returns false with a one-line *error on an unknown flag, a missing
// value, a flag of one value given twice (unless it repeats) or a failed call.
bool ReadCommandWords(const std::vector<std::string>& args, CommandWords& command,
                      std::string* error);

// An argument as echoed in a usage error, which must stay one line.
std::string EchoArg(std::string_view arg);

}  // namespace plandock
