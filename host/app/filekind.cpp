// The kind of a file that is no DXF text, from its signature.
#include "app/filekind.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace zr::app {

std::string nonDrawingKind(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "un dossier";
  // A named pipe or a device is not opened (nothing waits on it).
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) return "";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  char buf[512];
  in.read(buf, sizeof buf);
  const std::string_view head(buf, static_cast<size_t>(in.gcount()));
  struct Signature {
    std::string_view start;
    const char* kind;
  };
  static const Signature kSignatures[] = {
      {"AC10", "un dessin DWG (zurerev lit le DXF : enregistrez-le au format DXF)"},
      {"AC1.", "un dessin DWG (zurerev lit le DXF : enregistrez-le au format DXF)"},
      {"AC2.", "un dessin DWG (zurerev lit le DXF : enregistrez-le au format DXF)"},
      {"\x89PNG", "une image PNG"},
      {"\xFF\xD8\xFF", "une image JPEG"},
      {"GIF8", "une image GIF"},
      {std::string_view("II*\0", 4), "une image TIFF"},
      {std::string_view("MM\0*", 4), "une image TIFF"},
      {"%PDF", "un document PDF"},
      {"%!PS", "un document PostScript"},
      {"PK\x03\x04", "une archive ZIP (ou un document bureautique)"},
      {"\x1F\x8B", "un fichier compressé gzip"},
      {"\x7F" "ELF", "un programme"},
  };
  // A binary DXF is a drawing: what its reader says of it is worth more than its kind.
  if (head.substr(0, 18) == "AutoCAD Binary DXF") return "";
  for (const Signature& s : kSignatures) {
    if (head.substr(0, s.start.size()) == s.start) return s.kind;
  }
  // UTF-16 text (with its byte order mark, or a NUL beside every character): a DXF saved so
  // by a text editor.
  const char* const kUtf16 = "un texte UTF-16 (enregistrez le DXF en UTF-8 ou en ANSI)";
  if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF") return kUtf16;
  if (head.size() >= 8) {
    size_t evenNul = 0, oddNul = 0, pairs = head.size() / 2;
    for (size_t i = 0; i + 1 < head.size(); i += 2) {
      evenNul += head[i] == '\0' && head[i + 1] != '\0';
      oddNul += head[i + 1] == '\0' && head[i] != '\0';
    }
    if (evenNul == pairs || oddNul == pairs) return kUtf16;
  }
  // Text has no NUL byte and few control characters besides line ends and tabs.
  size_t controls = 0;
  for (char c : head) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0) return "un fichier binaire";
    if (b < 0x20 && b != '\n' && b != '\r' && b != '\t') ++controls;
  }
  return controls * 10 > head.size() ? "un fichier binaire" : "";
}

bool isDxfDrawing(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  char buf[4096];
  in.read(buf, sizeof buf);
  std::string_view head(buf, static_cast<size_t>(in.gcount()));
  if (head.substr(0, 18) == "AutoCAD Binary DXF") return true;
  if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
  // Text: pairs of lines, a group code then its value; comments (999) may come first.
  auto line = [&head]() {
    const size_t end = head.find('\n');
    std::string_view l = head.substr(0, end);
    head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\t')) l.remove_suffix(1);
    while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
    return l;
  };
  while (!head.empty()) {
    const std::string_view code = line(), value = line();
    if (code == "999") continue;
    return code == "0" && value == "SECTION";
  }
  return false;
}

}  // namespace zr::app
