// Dialog templates as the host's own dialogs find them.
#pragma once

#include "ui/dialog.h"

namespace zr::ui {

const DialogTemplate* findTemplate(int id);

}  // namespace zr::ui
