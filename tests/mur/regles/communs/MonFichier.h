// A file named in upper camel.
#pragma once
