// The command stack: native commands registered by plug-ins in named groups, run when typed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/rxapp.h"

#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000010
#define ACRX_CMD_NOTILEMODE 0x00000020
#define ACRX_CMD_NOPAPERSPACE 0x00000040
#define ACRX_CMD_SESSION 0x00200000

using AcRxFunctionPtr = void (*)();
class AcEdUIContext;
class AcEdCommand;
using HINSTANCE = void*;

class AcEdCommandStack : public AcRxObject {
 public:
  static AcEdCommandStack* cast(const AcRxObject* obj);
  // Adds a command to `group` (created when new). The command answers to its global name
  // (also typed with a "_" prefix) and its local name, case-insensitively; a command added
  // later hides one of the same name. eInvalidInput for a null or empty name or function,
  // eDuplicateKey when the group already has that global name.
  Acad::ErrorStatus addCommand(const char* group, const char* globalName, const char* localName,
                               int32_t flags, AcRxFunctionPtr function,
                               AcEdUIContext* uiContext = nullptr, int functionCode = -1,
                               HINSTANCE resourceHandle = nullptr, AcEdCommand** commandOut = nullptr);
  // eKeyNotFound when the group or command does not exist.
  Acad::ErrorStatus removeCmd(const char* group, const char* globalName);
  Acad::ErrorStatus removeGroup(const char* group);
};

#define acedRegCmds (AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK)))
