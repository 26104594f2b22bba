#pragma once
// The record navigator: first, prior, next and last. Moving posts a pending edit (the dataset does that).
#include <QWidget>

#include <array>
#include <functional>

class QToolButton;

namespace bde {
class DataSource;
}

namespace vcl {

class DataLink;

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast };

class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget* parent = nullptr);

    bde::DataSource* DataSource() const;
    void SetDataSource(bde::DataSource* source);

    QToolButton* Buttons(TNavigateBtn button) const { return m_buttons[button]; }
    // Does what the button does, as a click on it; an engine failure (a post refused) is shown.
    void BtnClick(TNavigateBtn button);

    // Runs after the move of a click.
    std::function<void(TNavigateBtn button)> OnClick;

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateButtons();
    DataLink* m_link;
    std::array<QToolButton*, 4> m_buttons{};
};

}  // namespace vcl
