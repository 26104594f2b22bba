/*
 * Builds and prints one sale order, or the same order as a quote, on a Letter page. The
 * constructor creates the two datasets and hands them to the report, then montaBandas lays out the
 * bands while both are still closed. Values of the order, its customer and its lines are therefore
 * bound as fields, expressions or OnPrint callbacks that read at print time. Executa calls
 * Prepara, which opens the order and restricts the lines to it, and then shows the print dialog.
 * Captions, logo and the firm's data are fixed during construction, so one object serves one code
 * and one kind of document.
 */
#include "AutR0141.h"

#include "PedidoRotinas.h"
#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"

#include <QImage>
#include <QPrinter>

namespace orders {

namespace {

// Reads one field of the record whose CODIGO equals the given code. An empty code gives an empty
// text without a lookup, so an order with no payment form prints a blank there.
QString doRegistro(const QString& tabela, const QString& codigo, const QString& campo) {
    return codigo.isEmpty() ? QString()
                            : LeCadastro(tabela, QStringLiteral("CODIGO"), {codigo}, campo).toString();
}

} // namespace

// The code is cut to six characters before it is used for the title, the query parameter and the
// range of lines. montaBandas comes last because it adds its bands to QuickRep1 and its callbacks
// refer to Pedido and Itens.
TRel_PeddOS::TRel_PeddOS(QWidget* owner, const QString& codigo, bool orcamento)
    : vcl::TForm(owner), m_codigo(codigo.left(6)), m_orcamento(orcamento) {
    setObjectName(QStringLiteral("TRel_PeddOS"));
    QuickRep1 = new report::TQuickRep(this);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    QuickRep1->Orientation = report::PageOrientation::Portrait;
    QuickRep1->PaperSize = QSizeF(215.9, 279.4); // Letter
    QuickRep1->Zoom = 80;
    Pedido = new bde::Query(this);
    Pedido->setObjectName(QStringLiteral("Pedido"));
    Pedido->SetDatabaseName(QStringLiteral("KALMIRO"));
    Pedido->SetSQL(QStringLiteral("SELECT * FROM ACADPEDD WHERE CODIGO = :codigo"));
    Itens = new bde::Table(this);
    Itens->setObjectName(QStringLiteral("Itens"));
    Itens->SetDatabaseName(QStringLiteral("KALMIRO"));
    Itens->SetTableName(QStringLiteral("PEDDITEM.DB"));
    // Itens drives the detail band, one print per line of the order. Pedido is added beside it so
    // that expressions such as Pedido.DATA and Pedido.VLR_TOTAL can be resolved by the report.
    QuickRep1->DataSet = Itens;
    QuickRep1->AddDataSet(Pedido);
    montaBandas();
}

TRel_PeddOS::~TRel_PeddOS() = default;

void TRel_PeddOS::montaBandas() {
    using report::BandType;
    // The two readers below are called from OnPrint and BeforePrint callbacks and must not be
    // called while the bands are being built: Pedido is opened later, by Prepara.
    auto campo = [this](const char* nome) { return Pedido->FieldByName(QLatin1String(nome)).AsString(); };
    auto cliente = [this, campo](const char* nome) {
        // The customer is looked up by the CLIENTE code of the order at the moment of printing,
        // once for each control that asks for a field.
        return doRegistro(QStringLiteral("ACADCLIE.DB"), campo("CLIENTE"), QLatin1String(nome));
    };
    // Unlike the readers above, this one is called at once, while the page is being built. It
    // opens the parameters table when needed, and an empty table gives empty texts.
    auto firma = [](const char* nome) {
        bde::Table* p = core::T_Inicial->wwtbl_parametros;
        if (!p->Active()) p->Open();
        return p->IsEmpty() ? QString() : p->FieldByName(QLatin1String(nome)).AsString();
    };

    report::TQRBand& cab = QuickRep1->AddBand(BandType::PageHeader, QStringLiteral("PageHeaderBand1"));
    cab.Frame = true;
    cab.Height = 62;
    cab.Label(QStringLiteral("QRLabelEmpresa"), firma("RAZAO_SOCIAL"), 40, 3);
    cab.Label(QStringLiteral("QRLabelTitulo"),
              (m_orcamento ? QStringLiteral("ORÇAMENTO Nº ") : QStringLiteral("PEDIDO Nº ")) + m_codigo, 40,
              10);
    bde::Table* par = core::T_Inicial->wwtbl_parametros;
    if (!par->Active()) par->Open();
    if (!par->IsEmpty()) {
        QImage logo;
        // An empty or unreadable LOGO leaves the image null, and the header is then laid out
        // without it; the labels keep their positions either way.
        logo.loadFromData(par->FieldByName(QStringLiteral("LOGO")).AsBytes());
        if (!logo.isNull()) cab.Image(QStringLiteral("QRImageLogo"), logo, 3, 3, 32, 18);
    }
    cab.Label(QStringLiteral("QRLabelData"), QStringLiteral("Data:"), 150, 3);
    cab.Expr(QStringLiteral("QRExprData"), QStringLiteral("Pedido.DATA"), 165, 3, 0,
             QStringLiteral("dd/mm/yyyy"));
    cab.Label(QStringLiteral("QRLabelPagina"), QStringLiteral("Página:"), 150, 10);
    cab.SysData(QStringLiteral("QRSysPagina"), report::SysDataKind::PageNumber, 165, 10);
    const std::pair<const char*, double> rotulos[] = {
        {"Cliente", 24}, {"Endereço", 30}, {"Cidade", 36}, {"CGC", 42}, {"Fone", 48}};
    for (const auto& [r, topo] : rotulos)
        cab.Label(QStringLiteral("QRLabel") + QLatin1String(r), QLatin1String(r), 3, topo);
    // Places an empty label whose text is supplied at print time. The callback keeps its own copy
    // of f because it runs after montaBandas has returned; the reference to cab is used only while
    // the band is being built.
    auto valor = [&cab](const QString& nome, double esq, double topo, std::function<QString()> f) {
        report::TQRControl& c = cab.Label(nome, QString(), esq, topo);
        c.OnPrint = [f](report::TQRControl&, QString& v) { v = f(); };
    };
    valor(QStringLiteral("QRCliente"), 30, 24,
          [campo, cliente] { return campo("CLIENTE") + QStringLiteral(" - ") + cliente("NOME"); });
    valor(QStringLiteral("QREndereco"), 30, 30, [cliente] { return cliente("ENDERECO"); });
    valor(QStringLiteral("QRCidade"), 30, 36, [cliente] { return cliente("CIDADE"); });
    cab.Label(QStringLiteral("QRLabelUF"), QStringLiteral("UF"), 110, 36);
    valor(QStringLiteral("QRUF"), 118, 36, [cliente] { return cliente("UF"); });
    cab.Label(QStringLiteral("QRLabelCEP"), QStringLiteral("CEP"), 140, 36);
    valor(QStringLiteral("QRCEP"), 150, 36, [cliente] { return cliente("CEP"); });
    valor(QStringLiteral("QRCGC"), 30, 42, [cliente] { return cliente("CGC"); });
    cab.Label(QStringLiteral("QRLabelIE"), QStringLiteral("Inscrição Estadual"), 80, 42);
    valor(QStringLiteral("QRIE"), 112, 42, [cliente] { return cliente("INSCRICAO"); });
    cab.Label(QStringLiteral("QRLabelCPF"), QStringLiteral("CPF"), 140, 42);
    valor(QStringLiteral("QRCPF"), 150, 42, [cliente] { return cliente("CPF"); });
    valor(QStringLiteral("QRFone"), 30, 48, [cliente] { return cliente("FONE"); });
    cab.Label(QStringLiteral("QRLabelFax"), QStringLiteral("Fax"), 80, 48);
    valor(QStringLiteral("QRFax"), 90, 48, [cliente] { return cliente("FAX"); });

    // The service, only for an order that has one.
    report::TQRBand& servico = QuickRep1->AddBand(BandType::Title, QStringLiteral("QRBandServico"));
    servico.Height = 14;
    servico.Label(QStringLiteral("QRLabelServico"), QStringLiteral("Descrição do Serviço"), 3, 1);
    report::TQRControl& sol =
        servico.Expr(QStringLiteral("QRServico"), QStringLiteral("Pedido.SERV_SOL"), 45, 1, 150);
    sol.WordWrap = true;
    servico.Label(QStringLiteral("QRLabelValorServico"), QStringLiteral("Valor do Serviço"), 3, 8);
    servico.Expr(QStringLiteral("QRValorServico"), QStringLiteral("Pedido.VLR_SERV"), 45, 8, 30,
                 QStringLiteral("###,###,##0.00"), Qt::AlignRight);
    // The whole band is dropped when SERV_SOL is empty or holds only blanks, so the service value
    // in VLR_SERV is not printed without a description.
    servico.BeforePrint = [campo](report::TQRBand&, bool& imprime) {
        imprime = !campo("SERV_SOL").trimmed().isEmpty();
    };

    report::TQRBand& colunas =
        QuickRep1->AddBand(BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"));
    const std::tuple<const char*, double, double> titulos[] = {
        {"Código", 3, 20},    {"Descrição", 25, 70}, {"Und.", 97, 10},        {"Quantidade", 108, 22},
        {"V.Unit.", 131, 20}, {"Vlr. IPI", 152, 18}, {"Valor Total", 171, 24}};
    int i = 0;
    for (const auto& [t, esq, larg] : titulos)
        colunas.Label(QStringLiteral("QRTitulo%1").arg(++i), QLatin1String(t), esq, 1, larg);

    report::TQRBand& det = QuickRep1->AddBand(BandType::Detail, QStringLiteral("DetailBand1"));
    // The lefts and widths of the detail controls repeat those of the column titles and must be
    // moved together with them. The columns do not overlap: the code runs from 3 to 23, the
    // description from 25 to 95, and the last one from 171 to 195.
    det.Height = 5;
    det.DBText(QStringLiteral("QRCodProduto"), QStringLiteral("COD_PRODUTO"), 3, 0, 20);
    report::TQRControl& nome = det.Label(QStringLiteral("QRNomeProduto"), QString(), 25, 0, 70);
    // The line stores the product's code, so its name and, below, its unit are fetched from the
    // product register for whichever line Itens stands on.
    nome.OnPrint = [this](report::TQRControl&, QString& v) {
        v = doRegistro(QStringLiteral("ACADPROD.DB"),
                       Itens->FieldByName(QStringLiteral("COD_PRODUTO")).AsString(), QStringLiteral("NOME"));
    };
    report::TQRControl& und = det.Label(QStringLiteral("QRUnidade"), QString(), 97, 0, 10);
    und.OnPrint = [this](report::TQRControl&, QString& v) {
        v = doRegistro(QStringLiteral("ACADPROD.DB"),
                       Itens->FieldByName(QStringLiteral("COD_PRODUTO")).AsString(),
                       QStringLiteral("UNIDADE"));
    };
    det.DBText(QStringLiteral("QRQuantidade"), QStringLiteral("QUANTIDADE"), 108, 0, 22,
               QStringLiteral("#,##0.000"), Qt::AlignRight);
    det.DBText(QStringLiteral("QRUnitario"), QStringLiteral("VL_UNITARIO"), 131, 0, 20,
               QStringLiteral("#,###,##0.00"), Qt::AlignRight);
    det.DBText(QStringLiteral("QRIPI"), QStringLiteral("VL_IPI"), 152, 0, 18, QStringLiteral("###,##0.00"),
               Qt::AlignRight);
    det.DBText(QStringLiteral("QRTotal"), QStringLiteral("VL_PRODS"), 171, 0, 24,
               QStringLiteral("###,###,##0.00"), Qt::AlignRight);

    report::TQRBand& soma = QuickRep1->AddBand(BandType::Summary, QStringLiteral("SummaryBand1"));
    soma.Height = 34;
    soma.Label(QStringLiteral("QRLabelTotProd"), QStringLiteral("Total Produtos"), 120, 1);
    // The sums run over the lines in the range set by Prepara, so they cover this order alone. The
    // same holds for the IPI and the two weights below.
    soma.Expr(QStringLiteral("QRTotProd"), QStringLiteral("SUM(VL_PRODS)"), 165, 1, 30,
              QStringLiteral("###,###,##0.00"), Qt::AlignRight);
    soma.Label(QStringLiteral("QRLabelTotIPI"), QStringLiteral("Total IPI"), 120, 6);
    soma.Expr(QStringLiteral("QRTotIPI"), QStringLiteral("SUM(VL_IPI)"), 165, 6, 30,
              QStringLiteral("###,###,##0.00"), Qt::AlignRight);
    soma.Label(QStringLiteral("QRLabelPesoLiq"), QStringLiteral("Peso Líquido"), 3, 1);
    soma.Expr(QStringLiteral("QRPesoLiq"), QStringLiteral("SUM(PESO_LIQ)"), 30, 1, 30,
              QStringLiteral("###,###,##0.000"), Qt::AlignRight);
    soma.Label(QStringLiteral("QRLabelPesoBru"), QStringLiteral("Peso Bruto"), 3, 6);
    soma.Expr(QStringLiteral("QRPesoBru"), QStringLiteral("SUM(PESO_BRU)"), 30, 6, 30,
              QStringLiteral("###,###,##0.000"), Qt::AlignRight);
    // Seller, payment form, total and the signatures; a quote has the customer's line only, captioned
    // "Vendedor".
    soma.Label(QStringLiteral("QRLabelVendedor"), QStringLiteral("Vendedor"), 3, 13);
    report::TQRControl& vend = soma.Label(QStringLiteral("QRVendedor"), QString(), 30, 13);
    // Prints the name followed by the code, as "NAME 012". With no seller on the order both parts
    // are empty and a single space is left.
    vend.OnPrint = [campo](report::TQRControl&, QString& v) {
        v = doRegistro(QStringLiteral("ACADVEND.DB"), campo("VENDEDOR"), QStringLiteral("NOME")) +
            QStringLiteral(" ") + campo("VENDEDOR");
    };
    soma.Label(QStringLiteral("QRLabelForma"), QStringLiteral("Forma de Pagto"), 3, 18);
    report::TQRControl& forma = soma.Label(QStringLiteral("QRForma"), QString(), 30, 18);
    forma.OnPrint = [campo](report::TQRControl&, QString& v) {
        v = doRegistro(QStringLiteral("ACADFPGT.DB"), campo("FORM_PAGTO"), QStringLiteral("NOME"));
    };
    soma.Label(QStringLiteral("QRLabelTotalPedido"), QStringLiteral("Total do Pedido"), 120, 13);
    // The order total is the stored VLR_TOTAL and not a sum of the printed lines, so it shows what
    // was last posted to the order.
    soma.Expr(QStringLiteral("QRTotalPedido"), QStringLiteral("Pedido.VLR_TOTAL"), 165, 13, 30,
              QStringLiteral("###,###,##0.00"), Qt::AlignRight);
    if (!m_orcamento) {
        soma.Shape(QStringLiteral("QRLinhaVendedor"), report::ShapeKind::HorLine, 10, 28, 70, 1);
        soma.Label(QStringLiteral("QRAssinaVendedor"), QStringLiteral("Vendedor"), 35, 29);
    }
    // This right-hand line, from 115 to 185, is drawn for both kinds of document; only its caption
    // depends on m_orcamento. The left-hand one, from 10 to 80, belongs to the order.
    soma.Shape(QStringLiteral("QRLinhaCliente"), report::ShapeKind::HorLine, 115, 28, 70, 1);
    soma.Label(QStringLiteral("QRAssinaCliente"),
               m_orcamento ? QStringLiteral("Vendedor") : QStringLiteral("Cliente"), 140, 29);

    report::TQRBand& rodape = QuickRep1->AddBand(BandType::PageFooter, QStringLiteral("PageFooterBand1"));
    rodape.Frame = true;
    rodape.Height = 12;
    // The separators are written whatever the fields hold, so an empty parameter leaves its dash
    // or slash standing alone.
    rodape.Label(QStringLiteral("QRFirma"),
                 firma("RAZAO_SOCIAL") + QStringLiteral(" - ") + firma("ENDERECO") + QStringLiteral(" - ") +
                     firma("CIDADE") + QStringLiteral("/") + firma("UF") + QStringLiteral(" - ") +
                     firma("CEP"),
                 3, 1);
    rodape.Label(QStringLiteral("QRFoneFax"),
                 QStringLiteral("Fone / Fax: ") + firma("FONE") + QStringLiteral(" / ") + firma("FAX"), 3, 6);
}

// Pedido is closed before the parameter is set so that the query runs again and brings the order
// as last posted. QuickRep1 is prepared last, once both datasets stand on the right records.
void TRel_PeddOS::Prepara() {
    Pedido->Close();
    Pedido->ParamByName(QStringLiteral("codigo")).SetAsString(m_codigo);
    Pedido->Open();
    if (!Itens->Active()) Itens->Open();
    Itens->SetIndexFieldNames(QStringLiteral("PEDIDO;SEQ;COD_PRODUTO"));
    // The range applies to the current index, so the index must be chosen first. Only its leading
    // field, PEDIDO, is given, which keeps the lines of this order and leaves them sorted by SEQ
    // and then COD_PRODUTO.
    Itens->SetRange({m_codigo}, {m_codigo});
    Itens->First();
    QuickRep1->Prepare();
}

// The page is prepared before the dialog is shown, so a cancelled print has already opened the
// datasets. The document name, such as "Pedido P00123", is set before the printer is configured.
bool TRel_PeddOS::Executa() {
    Prepara();
    QuickRep1->Documento = QStringLiteral("Pedido %1").arg(m_codigo);
    QPrinter printer(QPrinter::HighResolution);
    if (!QuickRep1->PrinterSetup(printer)) return false;
    return QuickRep1->Print(printer);
}

} // namespace orders
