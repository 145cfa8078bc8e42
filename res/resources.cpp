#include "res/resources.h"

#include "res/resource.h"

namespace {

const ui::DialogTemplate* const kDialogs[] = {&kLookupDialogTemplate, &kQueryingDialogTemplate};
const afx::IconEntry kIcons[] = {{IDR_MAINFRAME, &kMainFrameIcon}};

}  // namespace

const afx::ResourceTable kResources{kDialogs, kIcons};
