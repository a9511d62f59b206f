#pragma once

#include "qt_widgets.h"
#include "test.h"
