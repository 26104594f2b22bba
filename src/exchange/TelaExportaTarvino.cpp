/*
 * Builds the text files for a retail network: one of a supplier's products, then one of the chosen
 * day's orders and one of their items. A run starts from the button, or from FormShow when the
 * main form asks for an automatic export, and goes through exporta(), which stops at the first
 * file that fails. Each part clears the string lists Exporta and Exporta2, fills them completely
 * and only then hands them to salva. A file opens with a "1:" record holding its own name, goes on
 * with "2:" records of data and ends with a "3:" record counting them.
 */
#include "TelaExportaTarvino.h"

#include "TelaExportacao.h"

#include "core/Auto0000.h"
#include "core/Registry.h"
#include "core/Validac.h"
#include "core/controls/Feedback.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"
#include "reports/TabelasTrabalho.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace exchange {

namespace {

using reports::TextoCampo;

// Serves both as the range of the product table and as the key of the supplier's name, so the two
// stay on the same supplier.
const QString kSupplier = QStringLiteral("000010");

// A record: its type, then the fields joined by ";", ended by "*".
QString registro(const QString& tipo, const QStringList& campos) {
    // registro("2:", {"a", "b"}) gives "2:a;b*". Nothing is escaped, so free text must lose its
    // ";" and "*" before it comes here, as the product name does.
    return tipo + campos.join(QLatin1Char(';')) + QLatin1Char('*');
}

// Two decimals and a point, whatever the machine's settings.
QString comPonto(double valor) {
    // The mask has no thousands separator, so the only comma there can be is the decimal one:
    // 1234.5 gives "1234.50" on any machine.
    return rtl::FormatFloat(QStringLiteral("#####0.00"), valor).replace(QLatin1Char(','), QLatin1Char('.'));
}

// `quais` is a set of characters, not a substring: each one is removed wherever it stands. The
// text comes by value, so the caller's string is untouched.
QString semCaracteres(QString texto, const QString& quais) {
    for (QChar c : quais)
        texto.remove(c);
    return texto;
}

// The order's customer document: "1" + CGC, else "2" + IE unless it is "#", else IE; punctuation removed,
// and "#" for what is left shorter than 3 characters.
QString documentoPedido(const bde::Table& pedido) {
    const QString cgc = TextoCampo(pedido, "CGC"), ie = TextoCampo(pedido, "IE");
    QString doc;
    // Only the first character is tested: a CGC that begins with a blank counts as not filled in,
    // and the IE is tried instead.
    if (!cgc.isEmpty() && cgc.at(0) != QLatin1Char(' '))
        doc = QLatin1Char('1') + cgc;
    else if (ie != QLatin1String("#"))
        doc = QLatin1Char('2') + ie;
    else
        doc = ie;
    // Stripping comes after the type digit is put in front: "12.345.678/0001-95" becomes
    // "112345678000195".
    doc = semCaracteres(doc, QStringLiteral("-./"));
    // With CGC and IE both empty, `doc` is just "2", one character, and goes out as "#".
    return doc.size() < 3 ? QStringLiteral("#") : doc;
}

} // namespace

TFExportaTarvino::TFExportaTarvino(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FExportaTarvino"));
    SetCaption(QStringLiteral("Tarvino da Construção"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    setMinimumWidth(380);
    SetKeyPreview(true); // F1 from any control
    MaskEdit1 = new vcl::TMaskEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // The "1" in the middle part keeps the slashes in Text(), which is the form ValidaData and
    // StrToDate are given. A "9" lets a position stay blank, so a half-filled date can leave the
    // box and has to be checked before use.
    MaskEdit1->SetEditMask(QStringLiteral("99/99/9999;1;_"));
    BitBtn1 = new QPushButton(QStringLiteral("Exportar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    NeatoMeter1 = CriaMedidor(this, "NeatoMeter1");
    NeatoMeter2 = CriaMedidor(this, "NeatoMeter2");

    auto* layout = new QVBoxLayout(this);
    auto* dia = new QHBoxLayout;
    dia->addWidget(new QLabel(QStringLiteral("Dia:"), this));
    dia->addWidget(MaskEdit1);
    dia->addStretch();
    layout->addLayout(dia);
    layout->addWidget(new QLabel(QStringLiteral("Produtos"), this));
    layout->addWidget(NeatoMeter1);
    layout->addWidget(new QLabel(QStringLiteral("Vendas"), this));
    layout->addWidget(NeatoMeter2);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QStringLiteral("Versão 1.06"), this));
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    layout->addLayout(botoes);

    SetasMovemFoco(this, MaskEdit1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

QString TFExportaTarvino::CodigoLoja() {
    // Without the setting the code is eight zeros, so a file name keeps its shape.
    return win::Settings::value(QStringLiteral("Tarvino/Loja"), QStringLiteral("00000000")).toString();
}

void TFExportaTarvino::FormShow() {
    // Must come before the automatic run below, because ExportaVendas takes its day from this box.
    MaskEdit1->SetText(rtl::DateToStr(win::Clock::today()));
    // The main form's automatic export: today's files, then the screen is gone.
    if (core::T_Inicial && core::T_Inicial->ExportacaoAutomatica) {
        // Once the screen is up, so that closing it ends its modal run.
        QTimer::singleShot(0, this, [this] {
            // The result is not looked at: a failed file has shown its message already, and the
            // screen closes either way. The flag is cleared after the run, so that the next time
            // the screen opens it waits for the user.
            exporta();
            if (core::T_Inicial) core::T_Inicial->ExportacaoAutomatica = false;
            Close();
        });
    }
}

// F1 sets the hour kept in the main form's Exporta table. The key is zeroed so that no other
// handler acts on it, and the table must exist on disk before it is opened.
void TFExportaTarvino::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_F1) return;
    key = 0;
    const bde::TableDef* def = bde::Session::instance().tableDef(QStringLiteral("Exporta"));
    const bool existe =
        def && bde::Session::instance().database(QStringLiteral("c:\\Sistema\\")).tableExists(def->name);
    bde::Table* tabela = core::T_Inicial ? core::T_Inicial->Exporta : nullptr;
    if (!existe || !tabela) {
        vcl::MessageDlg(QStringLiteral("Arquivo Não Encontrado!\nc:\\Sistema\\Exporta.db"), vcl::mtWarning,
                        vcl::mbOK);
        return;
    }
    if (!tabela->Active()) tabela->Open();
    const QString atual = tabela->IsEmpty() ? QString() : TextoCampo(*tabela, "HORA");
    const QString hora = vcl::InputBox(QStringLiteral("Geração Automática"),
                                       QStringLiteral("Entre com a Hora pra gerar os arquivos:"), atual);
    // One row holds the hour: it is appended the first time and edited from then on. The table has
    // to be in one of these two states before the field is set, and Post then stores it.
    if (tabela->IsEmpty())
        tabela->Append();
    else
        tabela->Edit();
    tabela->FieldByName(QStringLiteral("HORA")).SetAsString(hora);
    tabela->Post();
}

// A bad date keeps the screen open with the focus back in the box. The automatic run skips this
// check, since FormShow has just written today's date there.
void TFExportaTarvino::BitBtn1Click() {
    if (!core::ValidaData(MaskEdit1->Text())) {
        vcl::MessageDlg(QStringLiteral("Data Inválida"), vcl::mtWarning, vcl::mbOK);
        MaskEdit1->setFocus();
        return;
    }
    exporta();
    Close();
}

bool TFExportaTarvino::exporta() {
    // The && keeps the sales from being exported when the product file could not be saved.
    return ExportaProdutos() && ExportaVendas();
}

// With prefix "PRD_QUILTA_", store "00000000" and 5 March 2024 the name is
// "PRD_QUILTA_00000000_20240305.TXT". On failure the user has been told before false is returned,
// so callers only pass the result on.
bool TFExportaTarvino::salva(const QString& pasta, const QString& prefixo, const QStringList& linhas) {
    // Named by the day the export runs, whatever day was chosen.
    const QString nome = prefixo + CodigoLoja() + QLatin1Char('_') +
                         win::Clock::today().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".TXT");
    QString erro;
    if (win::writeTextFile(win::mapPath(pasta + nome), linhas, &erro)) return true;
    vcl::MessageDlg(erro, vcl::mtError, vcl::mbOK);
    return false;
}

bool TFExportaTarvino::ExportaProdutos() {
    // Used for the name inside the "1:" record and again by salva for the file itself; the two
    // must be put together the same way.
    const QString prefixo = QStringLiteral("PRD_QUILTA_");
    Exporta.clear();
    Exporta << registro(QStringLiteral("1:"),
                        {prefixo + CodigoLoja() + QLatin1Char('_') +
                         win::Clock::today().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".TXT")});
    // Only the supplier's products, by name: its index holds them together in that order.
    bde::Table produtos;
    produtos.SetTableName(QStringLiteral("ACADPROD.DB"));
    produtos.Open();
    produtos.SetIndexFieldNames(QStringLiteral("FORNECEDOR;NOME"));
    // A range works on the fields of the current index, so the index is set first. Giving only
    // FORNECEDOR, the first of its two fields, takes in all names of that supplier.
    produtos.SetRange({kSupplier}, {kSupplier});
    QString fornecedor;
    // The supplier's name is the same in each record, so it is looked up once, and not at all when
    // there are no products.
    if (!produtos.IsEmpty()) {
        bde::Table fornecedores;
        fornecedores.SetTableName(QStringLiteral("ACADFORN.DB"));
        fornecedores.Open();
        fornecedor =
            fornecedores.Lookup(QStringLiteral("CODIGO"), {kSupplier}, QStringLiteral("NOME")).toString();
    }
    const int total = produtos.RecordCount();
    NeatoMeter1->SetCompleted(0);
    int contados = 0;
    for (produtos.First(); !produtos.Eof(); produtos.Next()) {
        // The characters taken out of the name include ";" and "*", which would otherwise split
        // the record or end it early.
        Exporta << registro(QStringLiteral("2:"),
                            {TextoCampo(produtos, "CODIGO"),
                             semCaracteres(TextoCampo(produtos, "NOME"), QStringLiteral(")(/*;")),
                             fornecedor});
        AvancaMedidor(NeatoMeter1, ++contados, total);
    }
    // The count comes from the loop, not from RecordCount, so it equals the "2:" records written.
    // With no products the file is still saved, with "3:0*".
    Exporta << registro(QStringLiteral("3:"), {QString::number(contados)});
    return salva(QStringLiteral("c:\\Tarvino\\Produtos\\"), prefixo, Exporta);
}

bool TFExportaTarvino::ExportaVendas() {
    const QString hoje = win::Clock::today().toString(QStringLiteral("yyyyMMdd"));
    const QString vnd = QStringLiteral("VND_QUILTA_"), dtvnd = QStringLiteral("DTVND_QUILTA_");
    // Has to give the same name as salva does for the same prefix, because the "1:" record repeats
    // the file's name.
    auto nome = [&](const QString& prefixo) {
        return prefixo + CodigoLoja() + QLatin1Char('_') + hoje + QStringLiteral(".TXT");
    };
    Exporta.clear();
    Exporta2.clear();
    Exporta << registro(QStringLiteral("1:"), {nome(vnd)});
    Exporta2 << registro(QStringLiteral("1:"), {nome(dtvnd)});

    // Relies on a valid date in the box: BitBtn1Click has checked it, or FormShow has set it.
    const QDate dia = rtl::StrToDate(MaskEdit1->Text());
    // Cursors of their own: the main form's order tables are left as they were.
    bde::Query pedidos;
    pedidos.SetSQL(QStringLiteral("SELECT * FROM ACADPEDD WHERE DATA=:dia ORDER BY CODIGO"));
    // Passed as a parameter at midnight, so the query does not depend on how the machine writes
    // dates.
    pedidos.ParamByName(QStringLiteral("dia")).SetAsDateTime(QDateTime(dia, QTime(0, 0)));
    pedidos.Open();
    bde::Table itens;
    itens.SetTableName(QStringLiteral("PEDDITEM.DB"));
    itens.Open();
    // PEDIDO comes first in the index, which lets the loop pick out one order's items with a range
    // on that field alone.
    itens.SetIndexFieldNames(QStringLiteral("PEDIDO;SEQ;COD_PRODUTO"));
    const int total = pedidos.RecordCount();
    NeatoMeter2->SetCompleted(0);
    int feitos = 0, vendas = 0, linhas = 0;
    for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
        const QString codigo = TextoCampo(pedidos, "CODIGO");
        // Drops the first character and keeps the next five: "012345" goes out as "12345". Both
        // files carry this short number, which ties items to their order, while the full `codigo`
        // stays the key for reading the items.
        const QString pedido = codigo.mid(1, 5);
        const QString fone = TextoCampo(pedidos, "TELEFONE");
        // The order's time is read from TELEFONE; when that is empty the current time stands in.
        const QString hora = fone.isEmpty() ? rtl::TimeToStr(win::Clock::time()) : fone;
        // Hours come from positions 0 and 1 and minutes from 3 and 4, so the text must look like
        // "14:37". An order of 5 March 2024 at that time gives "202403051437".
        const QString quando =
            pedidos.FieldByName(QStringLiteral("DATA")).AsDate().toString(QStringLiteral("yyyyMMdd")) +
            hora.mid(0, 2) + hora.mid(3, 2);
        // The receiver goes by position, so the three fields with no value here are sent as "#"
        // instead of being left out.
        Exporta << registro(QStringLiteral("2:"),
                            {pedido, documentoPedido(pedidos), QStringLiteral("#"), QStringLiteral("#"),
                             TextoCampo(pedidos, "VENDEDOR"),
                             comPonto(pedidos.FieldByName(QStringLiteral("VLR_TOTAL")).AsFloat()),
                             QStringLiteral("#"), quando});
        ++vendas;
        itens.SetRange({codigo}, {codigo});
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const double quantidade = itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            // Items with no quantity or a negative one are neither written nor counted, so an
            // order can appear in the first file with no items in the second.
            if (quantidade <= 0) continue;
            Exporta2 << registro(QStringLiteral("2:"),
                                 {pedido, TextoCampo(itens, "COD_PRODUTO"), comPonto(quantidade),
                                  comPonto(itens.FieldByName(QStringLiteral("VL_UNITARIO")).AsFloat())});
            ++linhas;
        }
        itens.CancelRange();
        AvancaMedidor(NeatoMeter2, ++feitos, total);
    }
    // Each file closes with its own count: orders in one, item lines in the other.
    Exporta << registro(QStringLiteral("3:"), {QString::number(vendas)});
    Exporta2 << registro(QStringLiteral("3:"), {QString::number(linhas)});
    // Both lists are complete before either is saved, and the items file is written only once the
    // orders file has been.
    return salva(QStringLiteral("c:\\Tarvino\\Vendas\\"), vnd, Exporta) &&
           salva(QStringLiteral("c:\\Tarvino\\Vendas\\"), dtvnd, Exporta2);
}

void RegistraExportaTarvino() {
    // The form is created on demand by its class name; it is released on closing, since FormClose
    // answers caFree.
    core::RegisterForm(QStringLiteral("TFExportaTarvino"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFExportaTarvino(owner); });
}

} // namespace exchange
