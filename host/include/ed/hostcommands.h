// Host commands: the commands of the host itself (ZOOM, UNDO, LAYER, PFACE ... and those the
// program adds: NEW, OPEN, SAVE ...), run by acedCommand/acedCmd from a plug-in or typed at
// the command line. A command takes its answers one at a time, so one started by an
// acedCommand call can take the rest of its answers from the following calls, as the host does
// (PFACE receives each vertex by its own call).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/ads.h"
#include "core/resbuf.h"

// Runs host commands from (type, value) pairs ended by 0 (or RTNONE): RTSTR names the
// command and gives text answers ("" is Enter, "\\" a pause that reads a line from the
// command line), RTPOINT/RT3DPOINT points, RTSHORT/RTLONG/RTREAL/RTANG numbers.
// RTNORM when every argument was taken (a command may still wait for more); RTERROR for an
// unknown command or an answer a command refuses (the command is then ended); RTCAN when a
// command was cancelled.
int acedCommand(int rtype, ...);
// The same from a result-buffer chain.
int acedCmd(const resbuf* rbp);
