// The date and time a report says it was computed at.
#pragma once

#include <string>

// Now, local time, as "15/12/2026 à 08:05"; empty when the clock cannot be read.
std::string dateRapport();
