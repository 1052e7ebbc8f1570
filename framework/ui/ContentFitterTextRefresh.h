#pragma once

#include "framework/base/ContentFitterRefresh.h"

// The UI utilities' name for the same refresh: rebuilds the nested layout groups and content-size fitters
// under its rectangle whenever its label changes what it needs in space, so boxes fit a new text in the
// same frame. One implementation serves both names.
class ContentFitterTextRefresh : public ContentFitterRefresh {};
