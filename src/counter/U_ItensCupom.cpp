/*
 * Shows one sale document taken from the list screen's current row. The constructor lays the page
 * out once and binds its controls to the list's tables. Whenever the form is activated,
 * FormActivate fills the title and amounts, narrows the item table to the document's number and
 * looks the customer up by name. The form has no tables of its own, so the index, range and cursor
 * it sets are also those the list sees.
 */
#include "U_ItensCupom.h"

#include "U_ConsCupom.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace counter {

namespace {

// The title written upwards along the side of the detail.
class RotuloDeLado : public QLabel {
public:
    using QLabel::QLabel;
    // The text is measured lying down and the two sides are swapped: a title 120 wide and 20 high
    // asks the layout for 20 by 120.
    QSize sizeHint() const override {
        const QSize s = QLabel::sizeHint();
        return {s.height(), s.width()};
    }
    // QLabel's own minimum is that of the unturned text and would make the layout reserve its full
    // width.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The origin goes to the bottom left corner and the axes turn a quarter left, so x runs up the
    // widget and y to the right. The rectangle therefore takes height as its width: a 20 by 120
    // widget draws into 120 by 20. QLabel's painting is not called, so just plain text appears.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

const QString kMoeda = QStringLiteral("###,###,##0.00");

// The field name also becomes the object name. It is read as Latin-1, so it must be a plain field
// name.
QWidget* campoDoCupom(QWidget* pai, bde::DataSource* fonte, const char* campo) {
    auto* t = new vcl::TDBText(pai);
    t->setObjectName(QLatin1String(campo));
    t->SetDataSource(fonte);
    t->SetDataField(QLatin1String(campo));
    // Room for about 14 characters, so that an empty field does not collapse its column.
    t->setMinimumWidth(t->fontMetrics().averageCharWidth() * 14);
    return t;
}

} // namespace

// The list must not be null and must outlive this form: its tables are used here, and the pointer
// is kept for activation and closing.
TF_ConsGC::TF_ConsGC(TF_ConsCupom* lista, QWidget* owner) : vcl::TForm(owner), m_lista(lista) {
    setObjectName(QStringLiteral("F_ConsGC"));
    SetCaption(QStringLiteral("Consulta Geral do Cupom"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    m_itens = new bde::DataSource(lista->wwTable2, this);
    m_cliente = new bde::DataSource(lista->wwTable3, this);

    auto* titulo = new RotuloDeLado(this);
    CupomN = titulo;
    CupomN->setObjectName(QStringLiteral("CupomN"));
    QFont grande = CupomN->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    CupomN->setFont(grande);

    bde::DataSource* cupom = lista->DataSource1;
    auto* cabecalho = new QGroupBox(this);
    // These labels are not bound to data. The object name is the field FormActivate reads, so a
    // new amount needs just a row here, and a wrong name breaks the lookup there.
    auto valor = [this, cabecalho](const char* campo) {
        auto* l = new QLabel(cabecalho);
        l->setObjectName(QLatin1String(campo));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 14);
        m_valores << l;
        return l;
    };
    auto* esquerda = new QFormLayout;
    esquerda->addRow(QStringLiteral("Total dos Produtos:"), valor("TOT_PROD"));
    esquerda->addRow(QStringLiteral("Desconto:"), valor("VL_DESC"));
    esquerda->addRow(QStringLiteral("Acréscimo:"), valor("VLR_ACRE"));
    esquerda->addRow(QStringLiteral("Total do Cupom:"), valor("TOT_NOTA"));
    esquerda->addRow(QStringLiteral("Valor Pago:"), valor("VLR_PAGO"));
    esquerda->addRow(QStringLiteral("Troco:"), valor("TROCO"));
    auto* direita = new QFormLayout;
    direita->addRow(QStringLiteral("Cliente:"), campoDoCupom(cabecalho, cupom, "NOME_CLI"));
    direita->addRow(QStringLiteral("Nome do Vendedor:"), campoDoCupom(cabecalho, cupom, "VENDEDOR"));
    direita->addRow(QStringLiteral("Forma de Pagamento:"), campoDoCupom(cabecalho, cupom, "FPAGTO"));
    direita->addRow(QStringLiteral("Data:"), campoDoCupom(cabecalho, cupom, "DT_EMISS"));
    direita->addRow(QStringLiteral("Hora:"), campoDoCupom(cabecalho, cupom, "HR_SAIDA"));
    auto* cab = new QHBoxLayout(cabecalho);
    cab->addLayout(esquerda);
    cab->addSpacing(24);
    cab->addLayout(direita, 1);

    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetDataSource(m_itens);
    wwDBGrid1->SetColumns(
        {{QStringLiteral("COD_PRODUTO"), QStringLiteral("Código"), 22},
         {QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 25},
         {QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 10, QStringLiteral("###,##0.000")},
         {QStringLiteral("VL_UNITARIO"), QStringLiteral("Valor Unit."), 10, kMoeda},
         {QStringLiteral("VL_TOTAL"), QStringLiteral("Valor Total"), 10, kMoeda}});
    // The grid stands on the list's own item table, so typing in it would change the sale.
    wwDBGrid1->SetReadOnly(true);
    // The columns add up to 77 characters (22 + 25 + 10 + 10 + 10); the other 15 leave room for
    // borders and a scroll bar.
    wwDBGrid1->setMinimumSize(wwDBGrid1->fontMetrics().averageCharWidth() * 92,
                              wwDBGrid1->fontMetrics().height() * 10);

    DadosCliente = new QGroupBox(this);
    DadosCliente->setObjectName(QStringLiteral("DadosCliente"));
    auto* endereco = new QFormLayout(DadosCliente);
    endereco->addRow(QStringLiteral("Endereço:"), campoDoCupom(DadosCliente, m_cliente, "ENDERECO"));
    endereco->addRow(QStringLiteral("Cidade:"), campoDoCupom(DadosCliente, m_cliente, "CIDADE"));
    endereco->addRow(QStringLiteral("Estado:"), campoDoCupom(DadosCliente, m_cliente, "UF"));
    endereco->addRow(QStringLiteral("Cep:"), campoDoCupom(DadosCliente, m_cliente, "CEP"));
    endereco->addRow(QStringLiteral("CPF/CGC:"), campoDoCupom(DadosCliente, m_cliente, "CGC"));

    BtnVoltar = new QPushButton(QStringLiteral("Voltar"), this);
    BtnVoltar->setObjectName(QStringLiteral("BtnVoltar"));
    BtnVoltar->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnVoltar);
    auto* corpo = new QVBoxLayout;
    corpo->addWidget(cabecalho);
    corpo->addWidget(wwDBGrid1, 1);
    corpo->addWidget(DadosCliente);
    corpo->addLayout(botoes);
    auto* tudo = new QHBoxLayout(this);
    tudo->addWidget(CupomN);
    tudo->addLayout(corpo, 1);
    SetCancelButton(BtnVoltar);
    connect(BtnVoltar, &QPushButton::clicked, this, [this] { Close(); });
}

void TF_ConsGC::FormActivate() {
    bde::Table* cupom = m_lista->wwTable1;
    const QString numero = cupom->FieldByName(QStringLiteral("NRO_NOTA")).AsString();
    CupomN->setText(QStringLiteral("Cupom Nº ") + numero);
    CupomN->updateGeometry();
    // The amounts are a copy made at activation; they do not follow later changes of the row.
    for (QLabel* l : m_valores)
        l->setText(rtl::FormatFloat(kMoeda, cupom->FieldByName(l->objectName()).AsFloat()));
    bde::Table* itens = m_lista->wwTable2;
    // The range of the document shown before goes first, or the refresh and the new index would
    // work on its lines. The new bounds are values of the NRO_NOTA index, so that index must be
    // set before SetRange. With both bounds equal, 1234 to 1234 leaves the lines of 1234.
    itens->CancelRange();
    itens->Refresh();
    itens->SetIndexFieldNames(QStringLiteral("NRO_NOTA"));
    itens->FindNearest({numero});
    itens->SetRange({numero}, {numero});
    itens->First();
    bde::Table* clientes = m_lista->wwTable3;
    clientes->SetIndexFieldNames(QStringLiteral("NOME"));
    // A match also moves the customer table onto that row, which fills the bound address fields.
    // Without one they would show some other customer's address, so the block is hidden.
    DadosCliente->setVisible(clientes->FindKey({cupom->FieldByName(QStringLiteral("NOME_CLI")).AsString()}));
}

// Hiding keeps the form and its bindings for the next document. The item table's range and index
// are left as FormActivate set them.
void TF_ConsGC::FormClose(vcl::TCloseAction& action) {
    m_lista->wwTable2->Refresh();
    action = vcl::caHide;
}

} // namespace counter
