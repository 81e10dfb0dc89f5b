// The host's clipboard handed on to the user's, so that a copied text can be pasted in other
// programs: the desktop's clipboard (wl-copy under Wayland, xclip under X, when on the PATH),
// else the terminal's (the OSC 52 escape), else a file of the user's folder, said on the command
// line.
#pragma once

#include <string>
#include <string_view>

namespace zr::ui {

enum class ClipboardReach { Desktop, Terminal, Nowhere };

// Gives `text` to the desktop's clipboard program, else to the terminal on descriptor `terminal`
// (-1: none; used only when it is a terminal and TERM names one). The programs are run without a
// shell, the text on their standard input; one that does not end within a few seconds is
// stopped and counts as failed.
ClipboardReach publishToUserClipboard(std::string_view text, int terminal);

// What CloseClipboard does with a text put on the host's clipboard: publishToUserClipboard on
// the user's terminal; when nothing takes it, the text goes to the file "presse-papiers.txt" of
// the user's folder and one line on the command line says so.
void handClipboardToUser(std::string_view text);

// The terminal handClipboardToUser uses: standard output by default, -1 for none (tests).
void setClipboardTerminal(int fd);
// The time a clipboard program is given, 5000 ms by default (tests shorten it).
void setClipboardProgramTime(int milliseconds);

// The RFC 4648 base64 form of `bytes`.
std::string base64(std::string_view bytes);

}  // namespace zr::ui
