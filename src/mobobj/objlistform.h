#pragma once

#include "mobobj/picklist.h"

namespace tirnel {

// "Objects": the objects of the area by their short descriptions, to drag into the reset editor.
class TObjListForm : public TPickListForm {
    Q_OBJECT
public:
    explicit TObjListForm(WindowContext& context);
};

}  // namespace tirnel
