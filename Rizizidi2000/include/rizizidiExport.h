// What the survey-points plug-in exports to the plug-ins that link against it: its point
// classes, the set of point tables in use and the functions that hand the set over.
#pragma once

// Gives a declaration default visibility: the plug-in is built with hidden visibility and exports
// only what carries this mark (and its entry points).
#define RIZIZIDI_EXPORT __attribute__((visibility("default")))
