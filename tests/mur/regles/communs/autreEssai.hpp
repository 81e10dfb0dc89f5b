// A header of another ending, read as the others are.
#pragma once
constexpr int MAUVAISE_AILLEURS = 1;
