#pragma once

#include "mobobj/picklist.h"

namespace tirnel {

// "Mobs": the mobiles of the area by their short descriptions, to drag into the reset editor.
class TMobListForm : public TPickListForm {
    Q_OBJECT
public:
    explicit TMobListForm(WindowContext& context);
};

}  // namespace tirnel
