#pragma once
// The day's birthday list built at login, with each customer's telephones looked up in the customers.
#include "platform/vcl/Form.h"

namespace vcl {
class TwwDBGrid;
}

namespace core {

class TMostraNiver : public vcl::TForm {
    Q_OBJECT
public:
    explicit TMostraNiver(QWidget* owner = nullptr);

    vcl::TwwDBGrid* wwDBGrid1 = nullptr;

    void FormShow() override;
};

} // namespace core
