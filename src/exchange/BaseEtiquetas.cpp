/*
 * Writes a text file of customers for labels, chosen by a range of seller codes and one state, and
 * limited to customers with at least one sale record. The form pads the seller codes as the user
 * leaves their fields and again when the button is pressed. The button then reads the tables,
 * builds all records in memory and writes the file in one go, so a failed read writes nothing. The
 * form closes only after a successful write.
 */
#include "BaseEtiquetas.h"

#include "FilaEtiquetas.h"

#include "core/SharedTables.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/CodePage.h"
#include "platform/win/DurableFile.h"
#include "platform/win/Paths.h"
#include "reports/TabelasTrabalho.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange {

namespace {

const QString kBase = QStringLiteral("c:\\Etiqueta.TXT");

// A seller code as typed, completed to its six digits; an empty bound stays open.
QString codigoVendedor(const QString& texto) {
    // "42" becomes "000042". The equal width matters because the codes are later compared as text,
    // where "9" would sort after "10". Six characters or more pass unchanged.
    return texto.isEmpty() ? texto : texto.rightJustified(6, QLatin1Char('0'));
}

} // namespace

TFBase::TFBase(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TFBase"));
    SetCaption(QStringLiteral("Base para Etiquetas"));
    SetPosition(vcl::poScreenCenter);

    auto* grupo = new QGroupBox(QStringLiteral("Seleção de Clientes"), this);
    Edit1 = new QLineEdit(grupo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(grupo);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3 = new QLineEdit(grupo);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    for (QLineEdit* e : {Edit1, Edit2})
        e->setMaxLength(6);
    Edit3->setMaxLength(2);
    auto* vendedor = new QHBoxLayout;
    vendedor->addWidget(Edit1);
    vendedor->addWidget(new QLabel(QStringLiteral("a"), grupo));
    vendedor->addWidget(Edit2);
    auto* campos = new QFormLayout(grupo);
    auto* rotuloVendedor = new QLabel(QStringLiteral("Vendedor"), grupo);
    rotuloVendedor->setBuddy(Edit1);
    campos->addRow(rotuloVendedor, vendedor);
    auto* rotuloUF = new QLabel(QStringLiteral("UF do Cliente"), grupo);
    rotuloUF->setBuddy(Edit3);
    campos->addRow(rotuloUF, Edit3);

    BBtn_gerar = new QPushButton(QStringLiteral("&Gerar"), this);
    BBtn_gerar->setObjectName(QStringLiteral("BBtn_gerar"));
    connect(BBtn_gerar, &QPushButton::clicked, this, [this] { BBtn_gerarClick(); });
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BBtn_gerar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addLayout(botoes);
    OnExit(Edit1, [this] { Edit1Exit(); });
    OnExit(Edit2, [this] { Edit2Exit(); });
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, BBtn_gerar);
}

TFBase::~TFBase() = default;

// The position is relative to the work area's viewport: an area 1000 wide and a window 400 wide
// give x = 300. If the window is larger than the area the difference is negative, and qMax keeps
// the top left corner visible at 0. Outside an MDI area nothing is moved.
void TFBase::FormShow() {
    // Centred over the main form's work area, where this child window lives.
    QMdiSubWindow* janela = MdiWindow();
    if (!janela || !janela->mdiArea()) return;
    const QSize area = janela->mdiArea()->viewport()->size();
    janela->move(qMax(0, (area.width() - janela->width()) / 2),
                 qMax(0, (area.height() - janela->height()) / 2));
}

void TFBase::FormClose(vcl::TCloseAction& action) {
    action = vcl::caFree;
}

void TFBase::Edit1Exit() {
    Edit1->setText(codigoVendedor(Edit1->text()));
}

void TFBase::Edit2Exit() {
    Edit2->setText(codigoVendedor(Edit2->text()));
}

void TFBase::BBtn_gerarClick() {
    // Padded again here so that the bounds have full width even if no exit handler has run.
    const QString de = codigoVendedor(Edit1->text().trimmed());
    const QString ate = codigoVendedor(Edit2->text().trimmed());
    // Compared exactly as typed, capitals included.
    const QString uf = Edit3->text();
    // The heading row; its order must match the field list in the loop below.
    QStringList registros{QStringLiteral("NOME*ENDERECO*CIDADE*UF*CEP")};
    const bool lido = reports::SemFalhaSolta([&] {
        // Cursors of its own: the main form's customers keep their order, its sales their place.
        bde::Table clientes;
        // The index also sets the order of the file: by seller, then by state.
        core::openSharedTable(clientes, QStringLiteral("ACADCLIE.DB"));
        clientes.SetIndexFieldNames(QStringLiteral("VENDEDOR;UF"));
        bde::Table vendas;
        core::openSharedTable(vendas, QStringLiteral("VENDDEVO.DB"));
        // FindKey searches the active index, so the sales must be ordered by customer code for the
        // lookup below.
        vendas.SetIndexFieldNames(QStringLiteral("COD_CLIENTE"));
        for (clientes.First(); !clientes.Eof(); clientes.Next()) {
            const QString vendedor = reports::TextoCampo(clientes, "VENDEDOR");
            // Both ends are included: with "000010" and "000020", seller "000020" passes and
            // "000021" does not. An empty bound skips its half of the test.
            if ((!de.isEmpty() && vendedor < de) || (!ate.isEmpty() && vendedor > ate)) continue;
            if (reports::TextoCampo(clientes, "UF") != uf) continue;
            // One sale is enough, and the lookup only tests for it, so a customer with many sales
            // still gives a single record.
            if (!vendas.FindKey({reports::TextoCampo(clientes, "CODIGO")})) continue;
            QStringList campos;
            for (const char* c : {"NOME", "ENDERECO", "CIDADE", "UF", "CEP"})
                campos << reports::TextoCampo(clientes, c);
            registros << campos.join(QLatin1Char('*'));
        }
    });
    // Leaves before the file is touched, so a file from an earlier run stays as it was.
    if (!lido) return;
    // Each record ends in a carriage return alone; the file, in a carriage return and a line feed.
    const QByteArray bytes = win::toWestern(registros.join(QLatin1Char('\r')) + QStringLiteral("\r\r\n"));
    QString porque;
    // On failure the form stays open with its selection, so the user can try again.
    if (!win::writeFileDurably(win::mapPath(kBase), bytes, &porque)) {
        vcl::MessageDlg(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(kBase, porque),
                        vcl::mtError, vcl::mbOK);
        return;
    }
    vcl::ShowMessage(QStringLiteral("Base para Etiquetas c:\\Etiqueta.txt"));
    // Closing goes through FormClose, whose caFree destroys the form.
    Close();
}

} // namespace exchange
