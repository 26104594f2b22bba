// Bound controls used as a user uses them: typing puts the dataset in edit state, leaving writes the field,
// a refused value keeps the focus, and the value maps of check boxes and radio groups read and write the
// stored texts.
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/DataLink.h"
#include "platform/vcl/Form.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace vcl;
using bde::DataSetState;
using bde::FieldType;
using testsupport::focusName;
using testsupport::typeKeys;

bde::TableDef produtos() {
    bde::TableDef d;
    d.name = QStringLiteral("PRODUTOS");
    d.fields = {{"CODIGO", FieldType::Alpha, 6},   {"NOME", FieldType::Alpha, 20},
                {"PRECO", FieldType::Number, 0},   {"DATA", FieldType::Date, 0},
                {"ATIVO", FieldType::Alpha, 3},    {"SITUACAO", FieldType::Alpha, 1},
                {"LOGICO", FieldType::Logical, 0}, {"UNIDADE", FieldType::Alpha, 2},
                {"OBS", FieldType::Memo, 0},       {"FOTO", FieldType::Graphic, 0}};
    d.primaryKey = {"CODIGO"};
    return d;
}

// A maintenance page as the screens build it: bound edits in tab order, with handlers on the form.
class TCadProduto : public TForm {
public:
    explicit TCadProduto(QWidget* owner, bde::DataSource* ds) : TForm(owner) {
        auto* layout = new QVBoxLayout(this);
        DBEdit_codigo = add<TDBEdit>(layout, "DBEdit_codigo", ds, "CODIGO");
        DBEdit_nome = add<TDBEdit>(layout, "DBEdit_nome", ds, "NOME");
        DBEdit_preco = add<TDBEdit>(layout, "DBEdit_preco", ds, "PRECO");
        DBEdit_data = add<TDBEdit>(layout, "DBEdit_data", ds, "DATA");
        DBMemo_obs = add<TDBMemo>(layout, "DBMemo_obs", ds, "OBS");
        DBNavigator1 = new TDBNavigator(this);
        DBNavigator1->SetDataSource(ds);
        layout->addWidget(DBNavigator1);
        DBEdit_codigo->SetCharCase(ecUpperCase);
        OnExit(DBEdit_preco,
               [this] { log << QStringLiteral("DBEdit_precoExit ") + DBEdit_preco->Field()->AsString(); });
        OnEnter(DBEdit_data, [this] { log << QStringLiteral("DBEdit_dataEnter"); });
    }

    TDBEdit* DBEdit_codigo;
    TDBEdit* DBEdit_nome;
    TDBEdit* DBEdit_preco;
    TDBEdit* DBEdit_data;
    TDBMemo* DBMemo_obs;
    TDBNavigator* DBNavigator1;
    QStringList log;

private:
    template <class W> W* add(QVBoxLayout* layout, const char* name, bde::DataSource* ds, const char* field) {
        auto* w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        w->SetDataSource(ds);
        w->SetDataField(QString::fromLatin1(field));
        layout->addWidget(w);
        return w;
    }
};

class DBControlsTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        bde::Session::instance().declare(produtos());
        table.SetTableName(QStringLiteral("PRODUTOS"));
        table.Open();
        add("000001", "CANETA", 1234.5);
        add("000002", "LAPIS", 0.75);
        table.First();
        table.FieldByName(QStringLiteral("PRECO")).DisplayFormat = QStringLiteral("###,##0.00");
        table.FieldByName(QStringLiteral("DATA")).EditMask = QStringLiteral("!99/99/0000;1;_");
        source.SetDataSet(&table);
    }

    void add(const char* codigo, const char* nome, double preco) {
        table.Append();
        table.FieldByName(QStringLiteral("CODIGO")).SetAsString(QString::fromLatin1(codigo));
        table.FieldByName(QStringLiteral("NOME")).SetAsString(QString::fromLatin1(nome));
        table.FieldByName(QStringLiteral("PRECO")).SetAsFloat(preco);
        table.Post();
    }

    // Shows the maintenance form with the focus in the given edit.
    TCadProduto* openForm(QWidget* focus = nullptr) {
        form.reset(new TCadProduto(nullptr, &source));
        if (!testsupport::showActive(form.get())) ADD_FAILURE() << "form not active";
        (focus ? focus : form->DBEdit_codigo)->setFocus();
        QApplication::processEvents();
        return form.get();
    }

    // What another cursor reads of the stored row.
    static QString stored(const QString& codigo, const QString& field) {
        bde::Table other;
        other.SetTableName(QStringLiteral("PRODUTOS"));
        other.Open();
        if (!other.FindKey({codigo})) return QStringLiteral("<missing>");
        return other.FieldByName(field).AsString();
    }

    bde::Table table;
    bde::DataSource source;
    std::unique_ptr<TCadProduto> form;
    testsupport::ScriptedDialogs dialogs;
};

// Typing puts the dataset in edit state, leaving the edit writes the field, and posting stores the row.
TEST_F(DBControlsTest, TypeLeavePostStoresTheRow) {
    auto* f = openForm();
    f->DBEdit_nome->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(table.State(), DataSetState::Browse);
    typeKeys(f->DBEdit_nome, QStringLiteral("{End} AZUL"));
    EXPECT_EQ(table.State(), DataSetState::Edit);
    typeKeys(f->DBEdit_nome, QStringLiteral("{Tab}"));
    EXPECT_EQ(focusName(), QStringLiteral("DBEdit_preco"));
    EXPECT_EQ(table.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("CANETA AZUL"));
    EXPECT_EQ(stored("000001", "NOME"), QStringLiteral("CANETA"));
    table.Post();
    EXPECT_EQ(stored("000001", "NOME"), QStringLiteral("CANETA AZUL"));
}

// A navigator button takes no focus, so no Exit runs: the typed text still reaches the row it posts.
TEST_F(DBControlsTest, NavigatorMovePostsWhatWasTyped) {
    auto* f = openForm();
    f->DBEdit_nome->setFocus();
    typeKeys(f->DBEdit_nome, QStringLiteral("{End}!"));
    QTest::mouseClick(f->DBNavigator1->Buttons(nbNext), Qt::LeftButton);
    EXPECT_EQ(table.State(), DataSetState::Browse);
    EXPECT_EQ(table.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("000002"));
    EXPECT_EQ(f->DBEdit_nome->text(), QStringLiteral("LAPIS"));
    EXPECT_EQ(stored("000001", "NOME"), QStringLiteral("CANETA!"));
}

// Unfocused the edit shows the display format; focused, the plain value to edit; after leaving, the
// display format again with the new value.
TEST_F(DBControlsTest, DisplayFormatOnlyWhileUnfocused) {
    auto* f = openForm();
    EXPECT_EQ(f->DBEdit_preco->text(), QStringLiteral("1.234,50"));
    f->DBEdit_preco->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->DBEdit_preco->text(), QStringLiteral("1234,5"));
    EXPECT_EQ(f->DBEdit_preco->selectedText(), QString()); // a click-free focus does not select
    f->DBEdit_preco->selectAll();
    typeKeys(f->DBEdit_preco, QStringLiteral("2500{Tab}"));
    EXPECT_EQ(f->DBEdit_preco->text(), QStringLiteral("2.500,00"));
    EXPECT_DOUBLE_EQ(table.FieldByName(QStringLiteral("PRECO")).AsFloat(), 2500.0);

    // The edit passed through while another control's Exit sets its value and sends the focus on (the
    // change after the amount paid): the display format again, not the plain value ("9,7").
    f->OnExit(f->DBEdit_nome, [f, this] {
        table.Edit();
        table.FieldByName(QStringLiteral("PRECO")).SetAsFloat(9.7);
        f->DBEdit_data->setFocus();
    });
    f->DBEdit_nome->setFocus();
    QApplication::processEvents();
    typeKeys(f->DBEdit_nome, QStringLiteral("{Tab}"));
    EXPECT_EQ(focusName(), QStringLiteral("DBEdit_data"));
    EXPECT_EQ(f->DBEdit_preco->text(), QStringLiteral("9,70"));
}

// A read-only edit the cashier's Tab passes over (the change of a sale) keeps its display format while
// focused: "0,00", never "0".
TEST_F(DBControlsTest, ReadOnlyEditKeepsItsDisplayFormatWhenFocused) {
    auto* f = openForm();
    table.Edit();
    table.FieldByName(QStringLiteral("PRECO")).SetAsFloat(0);
    f->DBEdit_preco->SetReadOnly(true);
    f->DBEdit_preco->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(focusName(), QStringLiteral("DBEdit_preco"));
    EXPECT_EQ(f->DBEdit_preco->text(), QStringLiteral("0,00"));
    table.Cancel();
}

// Text in a number field: the engine's message is shown, the focus stays, and neither the edit's Exit nor
// the next control's Enter runs; a good value then passes.
TEST_F(DBControlsTest, RefusedValueShowsTheEngineMessageAndKeepsFocus) {
    auto* f = openForm();
    f->DBEdit_preco->setFocus();
    QApplication::processEvents();
    f->DBEdit_preco->selectAll();
    typeKeys(f->DBEdit_preco, QStringLiteral("abc"));
    dialogs.answer(QStringLiteral("'abc' não é um valor válido para o campo PRECO"), mrOk);
    typeKeys(f->DBEdit_preco, QStringLiteral("{Tab}"));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(focusName(), QStringLiteral("DBEdit_preco"));
    EXPECT_EQ(f->DBEdit_preco->text(), QStringLiteral("abc"));
    EXPECT_EQ(f->DBEdit_preco->selectedText(), QStringLiteral("abc"));
    EXPECT_TRUE(f->log.isEmpty()) << f->log.join(QLatin1Char('|')).toStdString();

    typeKeys(f->DBEdit_preco, QStringLiteral("12,5{Enter}")); // Enter moves on as Tab does
    EXPECT_EQ(focusName(), QStringLiteral("DBEdit_data"));
    EXPECT_EQ(f->log,
              QStringList({QStringLiteral("DBEdit_precoExit 12,5"), QStringLiteral("DBEdit_dataEnter")}));
    EXPECT_EQ(dialogs.shown().size(), 1);
}

// A refusal names the field by the label the user reads beside it ("&Preço de Venda:"), not by its name in
// the table; a field without a label keeps the table's name.
TEST_F(DBControlsTest, RefusedValueNamesTheFieldByItsLabel) {
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* rotulo = new QLabel(QStringLiteral("&Preço de Venda:"), &panel);
    auto* preco = new TDBEdit(&panel);
    auto* nome = new TDBEdit(&panel);
    rotulo->setBuddy(preco);
    layout->addWidget(rotulo);
    layout->addWidget(preco);
    layout->addWidget(nome);
    preco->SetDataSource(&source);
    preco->SetDataField(QStringLiteral("PRECO"));
    nome->SetDataSource(&source);
    nome->SetDataField(QStringLiteral("NOME"));
    ASSERT_TRUE(testsupport::showActive(&panel));
    preco->setFocus();
    QApplication::processEvents();
    preco->selectAll();
    typeKeys(preco, QStringLiteral("abc"));
    dialogs.answer(QStringLiteral("'abc' não é um valor válido para o campo \"Preço de Venda\""), mrOk);
    typeKeys(preco, QStringLiteral("{Tab}"));
    QApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(preco->hasFocus());
}

// Outside a form the same check runs once the focus has moved, and brings the focus back.
TEST_F(DBControlsTest, RefusedValueOutsideAFormBringsTheFocusBack) {
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* preco = new TDBEdit(&panel);
    auto* nome = new TDBEdit(&panel);
    layout->addWidget(preco);
    layout->addWidget(nome);
    preco->SetDataSource(&source);
    preco->SetDataField(QStringLiteral("PRECO"));
    nome->SetDataSource(&source);
    nome->SetDataField(QStringLiteral("NOME"));
    ASSERT_TRUE(testsupport::showActive(&panel));
    preco->setFocus();
    QApplication::processEvents();
    preco->selectAll();
    typeKeys(preco, QStringLiteral("1x"));
    dialogs.answer(QStringLiteral("'1x' não é um valor válido para o campo PRECO"), mrOk);
    typeKeys(preco, QStringLiteral("{Tab}"));
    QApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(preco->hasFocus());
    // The part that was valid reached the field while typing; the refused text did not.
    EXPECT_DOUBLE_EQ(table.FieldByName(QStringLiteral("PRECO")).AsFloat(), 1.0);
}

// The field's mask drives the edit; the typed date lands in the Date field, and a blank mask clears it.
TEST_F(DBControlsTest, FieldMaskAppliesAndWritesTheDate) {
    auto* f = openForm();
    EXPECT_EQ(f->DBEdit_data->EditText(), QStringLiteral("__/__/____"));
    f->DBEdit_data->setFocus();
    QApplication::processEvents();
    f->DBEdit_data->setCursorPosition(0);
    typeKeys(f->DBEdit_data, QStringLiteral("01022024{Tab}"));
    EXPECT_EQ(table.FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2024, 2, 1));
    EXPECT_EQ(f->DBEdit_data->EditText(), QStringLiteral("01/02/2024"));

    f->DBEdit_data->setFocus();
    QApplication::processEvents();
    f->DBEdit_data->selectAll();
    typeKeys(f->DBEdit_data, QStringLiteral("{Del}{Tab}"));
    EXPECT_TRUE(table.FieldByName(QStringLiteral("DATA")).IsNull());
}

// Upper case and the Alpha width: typed letters go in upper case and stop at the field's width.
TEST_F(DBControlsTest, UpperCaseAndWidthOfTheAlphaField) {
    auto* f = openForm();
    f->DBEdit_codigo->selectAll();
    typeKeys(f->DBEdit_codigo, QStringLiteral("ab12cdef{Tab}"));
    EXPECT_EQ(f->DBEdit_codigo->maxLength(), 6);
    EXPECT_EQ(table.FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("AB12CD"));
}

// A read-only field refuses typing and leaves the dataset browsing; Esc takes typing back.
TEST_F(DBControlsTest, ReadOnlyFieldAndEscape) {
    table.FieldByName(QStringLiteral("NOME")).ReadOnly = true;
    auto* f = openForm();
    f->DBEdit_nome->setFocus();
    typeKeys(f->DBEdit_nome, QStringLiteral("X"));
    EXPECT_TRUE(f->DBEdit_nome->isReadOnly());
    EXPECT_EQ(table.State(), DataSetState::Browse);
    EXPECT_EQ(f->DBEdit_nome->text(), QStringLiteral("CANETA"));

    f->DBEdit_preco->setFocus();
    QApplication::processEvents();
    typeKeys(f->DBEdit_preco, QStringLiteral("{End}9"));
    EXPECT_DOUBLE_EQ(table.FieldByName(QStringLiteral("PRECO")).AsFloat(), 1234.59);
    typeKeys(f->DBEdit_preco, QStringLiteral("{Esc}"));
    EXPECT_EQ(f->DBEdit_preco->text(), QStringLiteral("1234,5"));
    EXPECT_DOUBLE_EQ(table.FieldByName(QStringLiteral("PRECO")).AsFloat(), 1234.5);
}

// The edits follow the cursor, a cancel, and a data source pointed at another dataset.
TEST_F(DBControlsTest, ControlsFollowMovesCancelAndRepointing) {
    auto* f = openForm();
    table.Next();
    EXPECT_EQ(f->DBEdit_nome->text(), QStringLiteral("LAPIS"));
    f->DBEdit_nome->setFocus();
    QApplication::processEvents();
    f->DBEdit_nome->selectAll();
    typeKeys(f->DBEdit_nome, QStringLiteral("BORRACHA"));
    table.Cancel();
    EXPECT_EQ(f->DBEdit_nome->text(), QStringLiteral("LAPIS"));
    EXPECT_FALSE(f->DBEdit_nome->Modified());

    bde::Table other;
    other.SetTableName(QStringLiteral("PRODUTOS"));
    other.Open();
    other.Last();
    other.Edit();
    other.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("GRAFITE"));
    other.Post();
    source.SetDataSet(&other);
    EXPECT_EQ(f->DBEdit_nome->text(), QStringLiteral("GRAFITE"));
    other.Close();
    EXPECT_EQ(f->DBEdit_nome->text(), QString());
    EXPECT_TRUE(f->DBEdit_nome->isReadOnly());
    source.SetDataSet(&table);
}

// A memo writes its text as it is typed; Enter is a new line in it.
TEST_F(DBControlsTest, MemoTypingWritesTheField) {
    auto* f = openForm();
    f->DBMemo_obs->setFocus();
    QApplication::processEvents();
    typeKeys(f->DBMemo_obs, QStringLiteral("linha 1{Enter}linha 2"));
    EXPECT_EQ(table.State(), DataSetState::Edit);
    EXPECT_EQ(table.FieldByName(QStringLiteral("OBS")).AsString(), QStringLiteral("linha 1\nlinha 2"));
}

// The data link on its own: which events reach the control.
TEST_F(DBControlsTest, DataLinkTellsLoadsAndFindsTheField) {
    DataLink link;
    int loads = 0, states = 0;
    link.OnDataChange = [&] { ++loads; };
    link.OnStateChange = [&] { ++states; };
    link.SetFieldName(QStringLiteral("NOME"));
    EXPECT_EQ(link.Field(), nullptr);
    link.SetDataSource(&source);
    ASSERT_NE(link.Field(), nullptr);
    EXPECT_EQ(link.Field()->FieldName(), QStringLiteral("NOME"));
    loads = states = 0;

    table.Next();
    EXPECT_EQ(loads, 1);
    table.Edit();
    EXPECT_GE(states, 1);
    loads = 0;
    table.FieldByName(QStringLiteral("PRECO")).SetAsFloat(1); // another field
    EXPECT_EQ(loads, 0);
    table.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("X"));
    EXPECT_EQ(loads, 1);
    table.Cancel();

    link.SetFieldName(QStringLiteral("NAO_EXISTE"));
    EXPECT_EQ(link.Field(), nullptr);
    EXPECT_FALSE(link.CanModify());
    {
        bde::DataSource gone(&table);
        link.SetDataSource(&gone);
    }
    EXPECT_EQ(link.DataSource(), nullptr);
}

// A field's change reaches the links of that field only, wherever the field stands: after the link is
// pointed at another field, after the source is pointed at a dataset whose fields stand elsewhere, after the
// dataset is opened again while the source was told nothing, and when the change is told on the source
// itself. A link its neighbour's handler destroys is not told afterwards.
TEST_F(DBControlsTest, DataLinkHearsItsFieldWhereverItStands) {
    bde::TableDef d;
    d.name = QStringLiteral("NOMES");
    d.fields = {{"NOME", FieldType::Alpha, 20}, {"CODIGO", FieldType::Alpha, 6}};
    d.primaryKey = {"CODIGO"};
    bde::Session::instance().declare(d);
    bde::Table nomes;
    nomes.SetTableName(QStringLiteral("NOMES"));
    nomes.Open();
    nomes.Append();
    nomes.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("1"));
    nomes.Post();

    DataLink codigo, nome;
    int deCodigo = 0, deNome = 0;
    codigo.OnDataChange = [&] { ++deCodigo; };
    nome.OnDataChange = [&] { ++deNome; };
    codigo.SetFieldName(QStringLiteral("CODIGO"));
    nome.SetFieldName(QStringLiteral("PRECO"));
    codigo.SetDataSource(&source);
    nome.SetDataSource(&source);
    // A field written on a row already in edit state.
    const auto muda = [](bde::Table& t, const char* campo) {
        t.FieldByName(QString::fromLatin1(campo)).SetAsString(QStringLiteral("9"));
    };
    const auto conta = [&](const std::function<void()>& passo) {
        deCodigo = deNome = 0;
        passo();
        return QStringLiteral("%1 %2").arg(deCodigo).arg(deNome);
    };
    table.Edit();
    EXPECT_EQ(conta([&] { muda(table, "PRECO"); }), "0 1");
    nome.SetFieldName(QStringLiteral("NOME"));
    EXPECT_EQ(conta([&] { muda(table, "PRECO"); }), "0 0");
    EXPECT_EQ(conta([&] { muda(table, "NOME"); }), "0 1");
    table.Cancel();

    source.SetDataSet(&nomes);
    nomes.Edit();
    EXPECT_EQ(conta([&] { muda(nomes, "NOME"); }), "0 1");
    EXPECT_EQ(conta([&] { muda(nomes, "CODIGO"); }), "1 0");
    nomes.Cancel();
    source.SetDataSet(&table);

    source.Enabled = false;
    table.Close();
    table.Open();
    source.Enabled = true;
    const int colunaDoNome = table.FieldByName(QStringLiteral("NOME")).column();
    EXPECT_EQ(conta([&] { emit source.dataChanged(bde::DataEvent::FieldChange, colunaDoNome); }), "0 1");

    auto* some = new DataLink;
    some->SetFieldName(QStringLiteral("NOME"));
    some->SetDataSource(&source);
    int deSome = 0;
    some->OnDataChange = [&] { ++deSome; };
    codigo.OnDataChange = [&] { delete std::exchange(some, nullptr); };
    EXPECT_EQ(conta([&] { emit source.dataChanged(bde::DataEvent::RecordChange, -1); }), "0 1");
    EXPECT_EQ(deSome, 0);
    EXPECT_EQ(conta([&] { emit source.dataChanged(bde::DataEvent::RecordChange, -1); }), "0 1");
}

// A source tells each listener once per event, its controls before its views of whole rows (a grid) and
// these before the signal's other receivers, whether other receivers listen beside them, are gone or were
// disconnected; an event told on the source itself reaches them the same way.
TEST_F(DBControlsTest, SourceTellsEachOnceInTurn) {
    QStringList log;
    DBGridModel grade;
    grade.SetDataSource(&source); // first added, told after the controls
    QObject::connect(&grade, &DBGridModel::currentRowChanged, [&] { log << "grade"; });
    DataLink a, b;
    int estados = 0;
    a.OnDataChange = [&] { log << "a"; };
    b.OnDataChange = [&] { log << "b"; };
    a.OnStateChange = [&] { ++estados; };
    a.SetFieldName(QStringLiteral("NOME"));
    b.SetFieldName(QStringLiteral("CODIGO"));
    a.SetDataSource(&source);
    b.SetDataSource(&source);

    struct Caso {
        const char* nome;
        std::function<void(QObject& dono)> liga;
        bool ouve; // the receiver hears the events
    };
    const auto ouvinte = [&](QObject& dono) {
        QObject::connect(&source, &bde::DataSource::dataChanged, &dono, [&](bde::DataEvent e, int) {
            if (e == bde::DataEvent::RecordChange) log << "sinal";
        });
        QObject::connect(&source, &bde::DataSource::stateChanged, &dono, [&] { log << "estado"; });
    };
    const Caso casos[] = {
        {"alone", [](QObject&) {}, false},
        {"with a receiver", ouvinte, true},
        {"its receiver gone", [&](QObject&) { ouvinte(*std::make_unique<QObject>()); }, false},
        {"disconnected", [&](QObject& dono) {
             ouvinte(dono);
             QObject::disconnect(&source, &bde::DataSource::dataChanged, &dono, nullptr);
             QObject::disconnect(&source, &bde::DataSource::stateChanged, &dono, nullptr);
         }, false},
        {"disconnected as a whole", [&](QObject& dono) {
             ouvinte(dono);
             QObject::disconnect(&source, nullptr, &dono, nullptr);
         }, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QObject dono;
        caso.liga(dono);
        const QString esperado = caso.ouve ? QStringLiteral("a b grade sinal") : QStringLiteral("a b grade");
        log.clear();
        table.First();
        EXPECT_EQ(log.join(' '), esperado);
        log.clear();
        emit source.dataChanged(bde::DataEvent::RecordChange, -1);
        EXPECT_EQ(log.join(' '), esperado);
        estados = 0;
        log.clear();
        table.Edit();
        EXPECT_EQ(estados, 1);
        EXPECT_EQ(log.count(QStringLiteral("estado")), caso.ouve ? 1 : 0);
        table.Cancel();
    }
}

// Check boxes read and write their two texts, inverted ones included, and booleans of a Logical field.
TEST_F(DBControlsTest, CheckBoxValueMaps) {
    struct Case {
        const char* checked;
        const char* unchecked;
        const char* storedValue;
        bool shown;
        const char* afterClick;
    };
    const Case cases[] = {
        {"Sim", "Não", "Sim", true, "Não"},  {"Sim", "Não", "Não", false, "Sim"},
        {"Nao", "Sim", "Nao", true, "Sim"}, // "Desativa Cálculo": checked stores "Nao"
        {"Nao", "Sim", "Sim", false, "Nao"}, {"Sim", "Não", "", false, "Sim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedValue);
        table.First();
        table.Edit();
        table.FieldByName(QStringLiteral("ATIVO")).SetAsString(QString::fromUtf8(c.storedValue));
        table.Post();
        TDBCheckBox box;
        box.SetValueChecked(QString::fromUtf8(c.checked));
        box.SetValueUnchecked(QString::fromUtf8(c.unchecked));
        box.SetDataSource(&source);
        box.SetDataField(QStringLiteral("ATIVO"));
        EXPECT_EQ(box.isChecked(), c.shown);
        box.click();
        EXPECT_EQ(box.isChecked(), !c.shown);
        EXPECT_EQ(table.State(), DataSetState::Edit);
        EXPECT_EQ(table.FieldByName(QStringLiteral("ATIVO")).AsString(), QString::fromUtf8(c.afterClick));
        table.Post();
    }

    TDBCheckBox logico;
    logico.SetDataSource(&source);
    logico.SetDataField(QStringLiteral("LOGICO"));
    EXPECT_FALSE(logico.isChecked());
    logico.click();
    EXPECT_TRUE(table.FieldByName(QStringLiteral("LOGICO")).AsBoolean());
    logico.SetReadOnly(true);
    logico.click();
    EXPECT_TRUE(logico.isChecked());
    EXPECT_TRUE(table.FieldByName(QStringLiteral("LOGICO")).AsBoolean());
}

// Radio groups map items to stored texts: through Values, by caption without "&", and over a Logical
// field by "Verdadeiro"/"Falso".
TEST_F(DBControlsTest, RadioGroupValueMaps) {
    TDBRadioGroup situacao;
    situacao.SetItems({QStringLiteral("&Ativo"), QStringLiteral("&Inativo")});
    situacao.SetValues({QStringLiteral("A"), QStringLiteral("I")});
    situacao.SetDataSource(&source);
    situacao.SetDataField(QStringLiteral("SITUACAO"));
    EXPECT_EQ(situacao.ItemIndex(), -1); // blank: nothing chosen
    situacao.Buttons(1)->click();
    EXPECT_EQ(table.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("I"));
    table.Post();
    table.Next();
    EXPECT_EQ(situacao.ItemIndex(), -1);
    table.Prior();
    EXPECT_EQ(situacao.ItemIndex(), 1);

    TDBRadioGroup nome;
    nome.SetColumns(2);
    nome.SetItems({QStringLiteral("&Caneta"), QStringLiteral("Lápis"), QStringLiteral("Outro")});
    nome.SetDataSource(&source);
    nome.SetDataField(QStringLiteral("NOME"));
    EXPECT_EQ(nome.ItemIndex(), 0); // "CANETA" matches "&Caneta" without case
    nome.Buttons(1)->click();
    EXPECT_EQ(table.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Lápis"));
    table.Cancel();
    nome.show();
    QApplication::processEvents();
    EXPECT_GT(nome.Buttons(2)->x(), nome.Buttons(0)->x()); // the third item opens the second column

    TDBRadioGroup logico;
    logico.SetItems({QStringLiteral("Verdadeiro"), QStringLiteral("Falso")});
    logico.SetDataSource(&source);
    logico.SetDataField(QStringLiteral("LOGICO"));
    logico.Buttons(1)->click();
    EXPECT_FALSE(table.FieldByName(QStringLiteral("LOGICO")).IsNull());
    EXPECT_FALSE(table.FieldByName(QStringLiteral("LOGICO")).AsBoolean());
    logico.Buttons(0)->click();
    EXPECT_TRUE(table.FieldByName(QStringLiteral("LOGICO")).AsBoolean());
    table.Cancel();

    table.FieldByName(QStringLiteral("SITUACAO")).ReadOnly = true;
    situacao.Buttons(0)->click(); // refused: the box shows the field again
    EXPECT_EQ(situacao.ItemIndex(), 1);
    EXPECT_EQ(table.State(), DataSetState::Browse);
}

// The drop-down list stores the chosen text as it is and shows the stored one.
TEST_F(DBControlsTest, ComboBoxStoresTheText) {
    TDBComboBox unidade;
    unidade.SetItems({QStringLiteral("UN"), QStringLiteral("KG"), QStringLiteral("CX")});
    unidade.SetDataSource(&source);
    unidade.SetDataField(QStringLiteral("UNIDADE"));
    EXPECT_EQ(unidade.currentIndex(), -1);
    ASSERT_TRUE(testsupport::showActive(&unidade));
    QTest::keyClick(&unidade, Qt::Key_Down);
    EXPECT_EQ(table.State(), DataSetState::Edit);
    EXPECT_EQ(table.FieldByName(QStringLiteral("UNIDADE")).AsString(), QStringLiteral("UN"));
    QTest::keyClick(&unidade, Qt::Key_Down);
    EXPECT_EQ(table.FieldByName(QStringLiteral("UNIDADE")).AsString(), QStringLiteral("KG"));
    table.Post();
    table.Next();
    EXPECT_EQ(unidade.currentIndex(), -1);
    table.Prior();
    EXPECT_EQ(unidade.currentText(), QStringLiteral("KG"));
}

// The data label shows the display text; the image shows the stored picture, stretched when asked, and
// takes a picture from a file.
TEST_F(DBControlsTest, TextAndImage) {
    TDBText preco;
    preco.SetDataSource(&source);
    preco.SetDataField(QStringLiteral("PRECO"));
    EXPECT_EQ(preco.text(), QStringLiteral("1.234,50"));
    table.Next();
    EXPECT_EQ(preco.text(), QStringLiteral("0,75"));

    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    table.Edit();
    table.FieldByName(QStringLiteral("FOTO")).SetAsBytes(png);
    table.Post();

    TDBImage logo;
    logo.resize(100, 80);
    logo.SetDataSource(&source);
    logo.SetDataField(QStringLiteral("FOTO"));
    EXPECT_EQ(logo.Picture().size(), QSize(40, 20));
    EXPECT_EQ(logo.pixmap().size(), QSize(40, 20));
    logo.SetStretch(true);
    EXPECT_EQ(logo.pixmap().size(), logo.contentsRect().size());
    table.Prior();
    EXPECT_TRUE(logo.Picture().isNull());

    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(QImage(8, 6, QImage::Format_RGB32).save(bmp, "BMP"));
    EXPECT_TRUE(logo.LoadFromFile(bmp));
    EXPECT_EQ(logo.Picture().size(), QSize(8, 6));
    EXPECT_FALSE(logo.LoadFromFile(dir.filePath(QStringLiteral("nada.bmp"))));
    table.Post();
    EXPECT_FALSE(table.FieldByName(QStringLiteral("FOTO")).IsNull());
}

} // namespace
