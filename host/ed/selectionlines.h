// A selection answered one line at a time, for host commands that take their answers one by one
// (the editor's own; not part of the plug-ins' interface).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zr::ed {

class SelectionMembers;

// What "Choix des objets : " takes, a line at a time (the forms of acedSSGet's own prompt). No
// filter: every main entity may be chosen.
class SelectionByLines {
 public:
  using Name = std::array<int64_t, 2>;
  SelectionByLines();
  ~SelectionByLines();
  SelectionByLines(const SelectionByLines&) = delete;
  SelectionByLines& operator=(const SelectionByLines&) = delete;
  enum class Step { More, Done, Cancelled };
  // One line: Done for an empty line (what was chosen becomes the previous selection), Cancelled
  // on Escape at a corner asked for, More otherwise.
  Step take(const std::string& line);
  std::vector<Name> members() const;

 private:
  std::unique_ptr<SelectionMembers> members_;
  bool removing_ = false;
};

}  // namespace zr::ed
