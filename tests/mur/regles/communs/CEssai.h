// A file given the prefix C without a given name.
#pragma once
