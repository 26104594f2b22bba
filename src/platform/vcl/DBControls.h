#pragma once
#include <QImage>
#include <functional>
// Controls bound to one field of a data source. Typing or clicking puts the dataset in edit state and the
// value goes into the field; moving the dataset loads the field again. Their Enter, Exit and key handlers
// are registered on the form (TForm::OnEnter and the like), as for any other control.
#include "platform/vcl/Form.h"
#include "platform/vcl/MaskEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace bde {
class DataSource;
class Field;
}  // namespace bde

namespace vcl {

class DataLink;

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// An edit over a field. Unfocused it shows the field's display text (its DisplayFormat); focused, the
// text to edit. The field's EditMask applies; MaxLength follows an Alpha field's width. A value the field
// refuses is reported with the engine's message when the user leaves, and the focus stays.
class TDBEdit : public TMaskEdit, public TExitCheck {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

    bde::DataSource* DataSource() const;
    void SetDataSource(bde::DataSource* source);
    QString DataField() const;
    void SetDataField(const QString& name);
    bde::Field* Field() const;
    DataLink& Link() const { return *m_link; }

    // The control's own read-only setting; the field's ReadOnly applies as well.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase c) { m_charCase = c; }
    // 0 takes the width of an Alpha field.
    void SetMaxLength(int n);

    bool Modified() const;
    // Writes the text into the field now; throws bde::EDatabaseError when the field refuses it.
    void UpdateRecord();
    bool CanExit() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Outside a form, leaving runs CanExit once the focus has settled.
    void focusOutEvent(QFocusEvent* event) override;

    // Shows the field's value (the link's OnDataChange).
    virtual void load();
    // Writes the text into the field (the link's OnUpdateData).
    virtual void writeField();
    // The user changed the text.
    virtual void textTyped();
    void updateReadOnly();

    bool m_loading = false;  // the text is being set from the field, not typed

private:
    void show(const QString& text);
    bool beginEdit();

    DataLink* m_link;
    QVariant m_original;  // the field's value before this round of typing, for Esc
    bool m_readOnly = false;
    int m_maxLength = 0;
    TEditCharCase m_charCase = ecNormal;
};

// A label showing a field's display text; clickable.
class TDBText : public QLabel {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr);

    bde::DataSource* DataSource() const;
    void SetDataSource(bde::DataSource* source);
    QString DataField() const;
    void SetDataField(const QString& name);
    DataLink& Link() const { return *m_link; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DataLink* m_link;
};

// A memo over a text or Memo field; the text is written as it is typed and again on leaving.
class TDBMemo : public QPlainTextEdit, public TExitCheck {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);

    bde::DataSource* DataSource() const;
    void SetDataSource(bde::DataSource* source);
    QString DataField() const;
    void SetDataField(const QString& name);
    DataLink& Link() const { return *m_link; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);
    bool Modified() const;
    void UpdateRecord();
    bool CanExit() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void load();
    void updateReadOnly();
    DataLink* m_link;
    bool m_readOnly = false;
    bool m_loading = false;
};

// A check box storing one of two texts ("Sim"/"Não", or inverted "Nao"/"Sim"); over a Logical field it
// stores true and false. ValueChecked may list alternatives read as checked, separated by ";" (the first
// is written).
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent = nullptr);

    bde::DataSource* DataSource() const;
    void SetDataSource(bde::DataSource* source);
    QString DataField() const;
    void SetDataField(const QString& name);
    DataLink& Link() const { return *m_link; }
    QString ValueChecked() const { return m_checked; }
    void SetValueChecked(const QString& v);
    QString ValueUnchecked() const { return m_unchecked; }
    void SetValueUnchecked(const QString& v);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }

protected:
    void nextCheckState() override;

private:
    void load();
    DataLink* m_link;
    QString m_checked = QStringLiteral("Verdadeiro");
    QString m_unchecked = QStringLiteral("Falso");
    bool m_readOnly = false;
};

// Radio buttons in a group box, laid out in Columns. An item stores its entry in Values, or its caption
// without "&" when Values has none for it.
class TDBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TDBRadioGroup(QWidget* parent = nullptr);

    bde::DataSource* DataSource() const;
    void SetDataSource(bde::DataSource* source);
    QString DataField() const;
    void SetDataField(const QString& name);
    DataLink& Link() const { return *m_link; }

    const QStringList& Items() const { return m_items; }
    void SetItems(const QStringList& captions);
    const QStringList& Values() const { return m_values; }
    void SetValues(const QStringList& values);
    int Columns() const { return m_columns; }
    void SetColumns(int n);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }

    int ItemIndex() const;  // -1 when the field holds none of the values
    // The button of an item, for focus handlers and tests.
    QRadioButton* Buttons(int i) const;
    QString ItemValue(int i) const;

signals:
    // The user chose an item (after the field was written).
    void clicked(int index);

private:
    void load();
    void layoutButtons();
    void userClicked(int index);
    DataLink* m_link;
    QButtonGroup* m_group;
    QGridLayout* m_grid;
    QList<QRadioButton*> m_buttons;
    QStringList m_items, m_values;
    int m_columns = 1;
    bool m_readOnly = false;
};

// A whole-number spin bound to a field: the value stays within its minimum and maximum, and each change
// the user makes (typing or the arrows) is written to the field at once.
class TDBSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TDBSpinEdit(QWidget* parent = nullptr);

    bde::DataSource* DataSource() const;
    void SetDataSource(bde::DataSource* source);
    QString DataField() const;
    void SetDataField(const QString& name);
    DataLink& Link() const { return *m_link; }
    void SetMinValue(int v) { setMinimum(v); }
    void SetMaxValue(int v) { setMaximum(v); }

private:
    void load();
    void userChanged(int value);
    DataLink* m_link;
    bool m_loading = false;
};

// A drop-down list of texts; the chosen text is stored as it is.
class TDBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);

    bde::DataSource* DataSource() const;
    void SetDataSource(bde::DataSource* source);
    QString DataField() const;
    void SetDataField(const QString& name);
    DataLink& Link() const { return *m_link; }
    void SetItems(const QStringList& items);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }

private:
    void load();
    void userChose(int index);
    DataLink* m_link;
    bool m_readOnly = false;
};

// A picture held in a Graphic field, in any format the image readers know; Stretch scales it to the
// control.
// Reads a picture from its bytes; the application core registers its own formats (GIF) behind it.
using PictureReader = std::function<QImage(const QByteArray& bytes)>;
void SetPictureReader(PictureReader reader);
QImage ReadPicture(const QByteArray& bytes);

class TDBImage : public QLabel {
    Q_OBJECT
public:
    explicit TDBImage(QWidget* parent = nullptr);

    bde::DataSource* DataSource() const;
    void SetDataSource(bde::DataSource* source);
    QString DataField() const;
    void SetDataField(const QString& name);
    DataLink& Link() const { return *m_link; }
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool on);
    // The picture as read from the field (null when the field is blank or not a picture).
    const QPixmap& Picture() const { return m_picture; }
    // Puts the file's picture into the field (edit state first). False when the file is not a picture
    // or the field cannot be written.
    bool LoadFromFile(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    void paintPicture();
    DataLink* m_link;
    QPixmap m_picture;
    bool m_stretch = false;
};

}  // namespace vcl
