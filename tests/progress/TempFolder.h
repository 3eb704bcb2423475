#pragma once
#include "tests/support/TempFolder.h"

using test_support::TempFolder;
