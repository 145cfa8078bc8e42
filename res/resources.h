// The executable's resources: dialog templates 102 and 131, icon 128 and the
// version record.
#pragma once

#include "app/ui/framework/resources.h"

extern const ui::DialogTemplate kLookupDialogTemplate;
extern const ui::DialogTemplate kQueryingDialogTemplate;
extern const ui::display::IconResource kMainFrameIcon;
extern const afx::VersionRecord kVersionRecord;
extern const afx::ResourceTable kResources;
