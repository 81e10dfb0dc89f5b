// The DCL runtime: dialog description files (the subset the support files use), and the
// host's ads_ functions that load them, run their dialogs and reach their tiles by key.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ads.h"

struct DclDialog;
struct DclTile;
using ads_hdlg = DclDialog*;
using ads_htile = DclTile*;

// What a tile's action receives.
struct ads_callback_packet {
  ads_hdlg dialog = nullptr;
  ads_htile tile = nullptr;
  char* value = nullptr;       // the tile's value ($value)
  void* client_data = nullptr;
  int reason = 0;              // CBR_*
  long x = 0, y = 0;           // image buttons: where they were clicked
};
using CLIENTFUNC = void (*)(ads_callback_packet*);
#define NULLCB (static_cast<CLIENTFUNC>(nullptr))

constexpr int DLGCANCEL = 0;
constexpr int DLGOK = 1;
constexpr int DLGSTATUS = 2;
constexpr int DLGALLDONE = -1;
constexpr int CBR_SELECT = 1;
constexpr int CBR_LOST_FOCUS = 2;
constexpr int CBR_DRAG = 3;
constexpr int CBR_DOUBLE_CLICK = 4;
constexpr short LIST_CHANGE = 1;
constexpr short LIST_APPEND = 2;
constexpr short LIST_NEW = 3;
constexpr short MODE_ENABLE = 0;
constexpr short MODE_DISABLE = 1;
constexpr short MODE_SETFOCUS = 2;
constexpr short MODE_SETSEL = 3;
constexpr short MODE_FLIP = 4;

// Loads a DCL file: the name as given, else in the support folder, with ".dcl" added when it
// has no extension. RTERROR when it cannot be read or does not parse (the reason is printed).
int ads_load_dialog(const char* file, int* dclId);
// Unloads a file; its dialogs not yet started are discarded.
int ads_unload_dialog(int dclId);
// Prepares dialog `name` of a loaded file; `defaultAction` runs for tiles without an action.
int ads_new_dialog(const char* name, int dclId, CLIENTFUNC defaultAction, ads_hdlg* dialog);
// Runs the dialog until an action calls ads_done_dialog (or OK/Cancel close it); `status` is
// the value given to done (DLGOK, DLGCANCEL or the caller's). The handle is freed on return.
int ads_start_dialog(ads_hdlg dialog, int* status);
int ads_done_dialog(ads_hdlg dialog, int status);
int ads_term_dialog();
int ads_set_tile(ads_hdlg dialog, const char* key, const char* value);
// Copies the tile's value, cut to `maxLength` - 1 characters and terminated.
int ads_get_tile(ads_hdlg dialog, const char* key, char* value, int maxLength);
int ads_get_attr(ads_hdlg dialog, const char* key, const char* attr, char* value, int maxLength);
int ads_get_attr_string(ads_htile tile, const char* attr, char* value, int maxLength);
int ads_action_tile(ads_hdlg dialog, const char* key, CLIENTFUNC action);
int ads_mode_tile(ads_hdlg dialog, const char* key, short mode);
int ads_client_data_tile(ads_hdlg dialog, const char* key, void* data);
// Lists: start (LIST_NEW, LIST_APPEND, or LIST_CHANGE of item `index`), add, end.
int ads_start_list(ads_hdlg dialog, const char* key, short operation, short index);
int ads_add_list(const char* item);
int ads_end_list();
// Images: start, fill rectangles and draw vectors in colour indexes, end.
int ads_start_image(ads_hdlg dialog, const char* key);
int ads_fill_image(int x, int y, int width, int height, int color);
int ads_vector_image(int x1, int y1, int x2, int y2, int color);
int ads_end_image();
// The size of a tile in image units (8 per character of width, 16 per line of height).
int ads_dimensions_tile(ads_hdlg dialog, const char* key, short* width, short* height);
