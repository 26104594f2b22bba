/*
 * Prints the open titles in two passes. Enche runs the period query and fills the work table
 * Impressao1 with each title's key, dates, seller and customer name; Rel then walks that table in
 * seller and customer order, fetches the amounts from the title itself and prints the lines with
 * their totals. Enche must finish before Rel, which sees nothing but the work table. Both passes
 * read the choice in ComboBox1 and the header repeats the two dates, so these controls have to
 * stay unchanged between them.
 */
#include "ContasPorVendedor.h"

#include "ImpressoraTexto.h"
#include "RelContas.h"
#include "Relatorio.h"
#include "TabelasTrabalho.h"

#include "core/Auto0000.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace reports {

namespace {

// Stands in for the name of an unknown customer or seller. Enche stores it in CLIENTE, so the
// unknown customers of one seller share one heading and one total.
const QString kNaoCadastrado = QStringLiteral("Não Cadastrado");

// The index order is set after opening and only when one is given. A later FindKey takes its
// values in the order of those fields.
bde::Table* tabelaAberta(QObject* dono, const QString& nome, const QString& ordem = {}) {
    auto* t = new bde::Table(dono);
    t->SetTableName(nome);
    t->Open();
    if (!ordem.isEmpty()) t->SetIndexFieldNames(ordem);
    return t;
}

} // namespace

// The lookup tables are opened here once, so Enche and Rel can search them straight away.
TContasVendedor::TContasVendedor(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("ContasVendedor"));
    SetCaption(QStringLiteral("Contas a Receber por Vendedor"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    SetEnterMovesNext(true);
    setMinimumWidth(480); // the caption shows whole
    auto* layout = new QVBoxLayout(this);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período"), this));
    const QString hoje = rtl::DateToStr(win::Clock::today());
    MaskEdit1 = EditPeriodo(this, "MaskEdit1");
    MaskEdit1->SetText(hoje);
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    MaskEdit2 = EditPeriodo(this, "MaskEdit2");
    MaskEdit2->SetText(hoje);
    periodo->addWidget(MaskEdit2);
    periodo->addStretch();
    layout->addLayout(periodo);

    auto* faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("Vendedor"), this));
    auto codigoEdit = [&](const char* nome, const char* valor, const char* dica) {
        auto* e = new QLineEdit(QLatin1String(valor), this);
        e->setObjectName(QLatin1String(nome));
        e->setToolTip(QString::fromUtf8(dica));
        e->setMaxLength(6);
        // Leaving the edit fills the code with zeros in front to six characters.
        OnExit(e, [e] {
            // The codes go to the range in Rel as text, where "12" would sort after "000999".
            // Padded, it becomes "000012"; an emptied edit becomes "000000".
            if (e->text().size() < 6) e->setText(e->text().rightJustified(6, QLatin1Char('0')));
        });
        return e;
    };
    Edit_CodigoI = codigoEdit("Edit_CodigoI", "000001", "Codigo Inicial para Seleção");
    faixa->addWidget(Edit_CodigoI);
    faixa->addWidget(new QLabel(QStringLiteral("a"), this));
    Edit_codigoF = codigoEdit("Edit_codigoF", "999999", "Codigo Final para Seleção");
    faixa->addWidget(Edit_codigoF);
    faixa->addStretch();
    layout->addLayout(faixa);

    auto* ordem = new QHBoxLayout;
    ordem->addWidget(new QLabel(QStringLiteral("Ordem"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Ordem de Impressão"));
    // Enche and Rel test for index 1 alone, so a change in the order of these items changes both
    // the filter and the title of the report.
    ComboBox1->addItems({QStringLiteral("Vencimento"), QStringLiteral("Data de Emissão")});
    ComboBox1->setCurrentIndex(0);
    ordem->addWidget(ComboBox1);
    ordem->addStretch();
    layout->addLayout(ordem);

    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, &StatusBar1, [this] { BBtn_gerarClick(); });

    wwQ_CtasReceber = new bde::Query(this);
    Impressao1 = TabelaTrabalho(this, QStringLiteral("Impressao1.db"));
    // Rel finds a title with FindKey on these two values, in this order.
    m_titulos = tabelaAberta(this, QStringLiteral("CTARECEB.DB"), QStringLiteral("CONTROLE;DOCUMENTO"));
    m_vendas = tabelaAberta(this, QStringLiteral("VENDDEVO.DB"), QStringLiteral("CONTROLE"));
    m_vendedores = tabelaAberta(this, QStringLiteral("ACADVEND.DB"));
    m_formas = tabelaAberta(this, QStringLiteral("ACADFPGT.DB"));
    PrintFast1 = CriaImpressoraTexto(this);
}

TContasVendedor::~TContasVendedor() = default;

// An exception in Enche skips Rel, so a failed copy is not printed. Both caught kinds end in a
// message, and control then goes on to clear the status bar.
void TContasVendedor::BBtn_gerarClick() {
    if (!ConfirmaPeriodo(MaskEdit1, MaskEdit2)) return;
    vcl::SetStatusText(StatusBar1, QStringLiteral("Gerando Relatório!!!       Aguarde...."));
    try {
        Enche();
        Rel();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    vcl::SetStatusText(StatusBar1, QString());
    vcl::ProcessMessages();
}

// Amounts are not copied: Rel reads them from CTARECEB when it prints. The work row holds what
// sorting and headings need, plus CONTROLE and DOCUMENTO to find the title again.
void TContasVendedor::Enche(const std::function<void(int, int)>& aCada) {
    bde::Query& q = *wwQ_CtasReceber;
    q.Close();
    // Settled titles, with a balance of zero, stay out. The date that filters is also the one that
    // sorts, but this order only decides how rows are inserted; Rel orders them again by index.
    q.SetSQL(QStringLiteral("SELECT * FROM CTARECEB WHERE vl_saldo <> 0") +
             (ComboBox1->currentIndex() == 1
                  ? QStringLiteral(" AND (dat_nota>=:data1 AND dat_nota<=:data2) ORDER BY ") +
                        QStringLiteral("dat_nota,vencto")
                  : QStringLiteral(" AND (vencto>=:data1 AND vencto<=:data2) ORDER BY ") +
                        QStringLiteral("vencto")));
    // Both limits are set at midnight and both comparisons include the limit, so a column holding
    // plain dates keeps the last day.
    q.ParamByName(QStringLiteral("data1"))
        .SetAsDateTime(QDateTime(rtl::StrToDate(MaskEdit1->Text()), QTime(0, 0)));
    q.ParamByName(QStringLiteral("data2"))
        .SetAsDateTime(QDateTime(rtl::StrToDate(MaskEdit2->Text()), QTime(0, 0)));
    q.Open();

    // This table belongs to core::T_Inicial and is left open afterwards. Without it the copy still
    // runs, with every customer as "Não Cadastrado".
    bde::Table* clientes = core::T_Inicial ? core::T_Inicial->wwtbl_clientes : nullptr;
    if (clientes && !clientes->Active()) clientes->Open();
    bde::Table& w = *Impressao1;
    w.Close();
    w.Open();
    // A former Rel leaves this table indexed by seller, so the order is put back before the fill.
    w.SetIndexFieldNames(QStringLiteral("CODIGO"));
    // The copy is written whole or not at all.
    bde::Transaction transacao(*w.database());
    // Emptying comes inside the transaction, so that a failure further on does not cost the rows
    // of the former run.
    w.EmptyTable();
    w.Refresh();
    // The rows are counted only when there is a listener to tell.
    const int total = aCada ? q.RecordCount() : 0;
    int feitos = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const int controle = q.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
        QString cliente;
        if (clientes)
            cliente =
                clientes
                    ->Lookup(QStringLiteral("CODIGO"), {TextoCampo(q, "COD_CLIENTE")}, QStringLiteral("NOME"))
                    .toString();
        w.Append();
        // The seller is taken from the sale with the same CONTROLE. When no sale is found the text
        // is empty and the row is still written.
        w.FieldByName(QStringLiteral("VENDEDOR"))
            .SetAsString(m_vendas->Lookup(QStringLiteral("CONTROLE"), {controle}, QStringLiteral("VENDEDOR"))
                             .toString());
        w.FieldByName(QStringLiteral("DOCUMENTO")).SetAsString(TextoCampo(q, "DOCUMENTO"));
        // The dates are passed on as field values, not as text, because Rel sorts by them.
        w.FieldByName(QStringLiteral("VENCTO")).SetValue(q.FieldByName(QStringLiteral("VENCTO")).Value());
        w.FieldByName(QStringLiteral("EMISSAO")).SetValue(q.FieldByName(QStringLiteral("DAT_NOTA")).Value());
        w.FieldByName(QStringLiteral("CLIENTE")).SetAsString(cliente.isEmpty() ? kNaoCadastrado : cliente);
        w.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(controle);
        w.Post();
        // Called after Post, so the count includes the row just written: with 3 rows it gives 1, 2
        // and 3 of 3.
        if (aCada) aCada(++feitos, total);
    }
    transacao.commit();
}

// Sets order and range on the work table and hands the printing overload a function that delivers
// one row per call.
void TContasVendedor::Rel() {
    bde::Table& w = *Impressao1;
    // Seller and customer must lead the index, because the printing overload detects a new group
    // by comparing a row with the one before it.
    w.SetIndexFieldNames(ComboBox1->currentIndex() == 1 ? QStringLiteral("VENDEDOR;CLIENTE;EMISSAO")
                                                        : QStringLiteral("VENDEDOR;CLIENTE;VENCTO"));
    // The range applies to the first field of the index, VENDEDOR, so it has to follow the choice
    // of index.
    w.SetRange({Edit_CodigoI->text()}, {Edit_codigoF->text()});
    w.First();
    Rel([&](Titulo& linha) {
        if (w.Eof()) return false;
        linha.vendedor = TextoCampo(w, "VENDEDOR");
        linha.cliente = TextoCampo(w, "CLIENTE");
        // The row's own title, by its whole key.
        bde::Table& t = *m_titulos;
        linha.achado =
            t.FindKey({w.FieldByName(QStringLiteral("CONTROLE")).AsInteger(), TextoCampo(w, "DOCUMENTO")});
        // When the title is not found, linha still holds the figures of the row before. The
        // printing loop tests achado before it uses them.
        if (linha.achado) {
            linha.nroNota = TextoCampo(t, "NRO_NOTA");
            linha.serNota = TextoCampo(t, "SER_NOTA");
            linha.emissao = t.FieldByName(QStringLiteral("DAT_NOTA")).AsDate();
            linha.documento = TextoCampo(t, "DOCUMENTO");
            linha.vencto = t.FieldByName(QStringLiteral("VENCTO")).AsDate();
            linha.valor = t.FieldByName(QStringLiteral("VALOR")).AsFloat();
            linha.saldo = t.FieldByName(QStringLiteral("VL_SALDO")).AsFloat();
            linha.forma = NomePorCodigo(*m_formas, TextoCampo(t, "FORMA_PAGTO"));
        }
        w.Next();
        return true;
    });
    w.CancelRange();
}

// Without a row in PARAMETR.DB the defaults of Ajustes stay: empty name, zero rate and zero days
// of grace.
TContasVendedor::Ajustes TContasVendedor::LeAjustes() const {
    Ajustes a;
    bde::Table parametros;
    parametros.SetDatabaseName(QStringLiteral("KALMIRO1"));
    parametros.SetTableName(QStringLiteral("PARAMETR.DB"));
    parametros.Open();
    if (!parametros.IsEmpty()) {
        a.razaoSocial = TextoCampo(parametros, "RAZAO_SOCIAL");
        a.taxa = parametros.FieldByName(QStringLiteral("JURODIA")).AsFloat();
        a.carencia = parametros.FieldByName(QStringLiteral("DIAS")).AsInteger();
    }
    bde::Table* ajuste = core::T_Inicial ? core::T_Inicial->T_AjusteSist : nullptr;
    if (ajuste && !ajuste->Active()) ajuste->Open();
    // Stays false unless the settings table is there, has a row and has Juros set.
    a.compostos = ajuste && !ajuste->IsEmpty() && ajuste->FieldByName(QStringLiteral("Juros")).AsBoolean();
    a.linhas = LinhasPorPagina();
    return a;
}

// Totals climb one level whenever a group closes: customer into seller, seller into the period.
// The method returns with nothing printed when there is no printer object or Inicia answers false.
void TContasVendedor::Rel(const std::function<bool(Titulo&)>& proximo, const Ajustes& ajustes) {
    if (!PrintFast1) return;
    ImpressoraTexto& pf = *PrintFast1;
    const bool emissao = ComboBox1->currentIndex() == 1;
    CabecalhoTexto cab;
    cab.Title1 = ajustes.razaoSocial;
    cab.Title2 = emissao ? QStringLiteral("Rel. Contas a Receber / Emissão da Nota")
                         : QStringLiteral("Rel. Contas a Receber / Vencimento");
    cab.ColHeader1 = QStringLiteral("Nro Nota,1;Ser,10;Data Emis.,14;Documento,25;Vencimento,35;Valor,53;"
                                    "Forma Pagto,72;Juro,88;Saldo,100;Situação,122");
    cab.Right2 = QStringLiteral("Período: ") + MaskEdit1->Text() + QStringLiteral(" a ") + MaskEdit2->Text();
    pf.SetHeaderData(cab);
    pf.SetPageWidth(137);
    pf.SetQtLines(ajustes.linhas);
    pf.SetPreview(true);
    pf.SetPageHeader(true);
    pf.ConfImpr();
    if (!pf.Inicia()) return;
    RelatorioIniciado iniciado(pf);

    // Read once, so a run that crosses midnight judges all titles by the same day.
    const QDate hoje = win::Clock::today();
    LinhaTexto linha;
    auto em = [&pf](const QString& t, int coluna, bool fim = false) {
        pf.Imprime(CodigoTexto::Nenhum, t, coluna, fim);
    };
    auto negrito = [&pf](const QString& t) {
        pf.Imprime(CodigoTexto::Negrito, t, 0, false);
        pf.Imprime(CodigoTexto::FimNegrito, QString(), 100, true);
    };
    // Value, interest and balance: of the customer, of the seller, of the period.
    struct Somas {
        // Sums are whole ten-thousandths, 12.34 being 123400, so long additions gather no rounding
        // error.
        qint64 valor = 0, juros = 0, saldo = 0;
        void soma(const Somas& o) {
            valor += o.valor;
            juros += o.juros;
            saldo += o.saldo;
        }
    };
    Somas doCliente, doVendedor, geral;
    const QString regra = RepeteCaractere(QLatin1Char('-'), 57);
    // The three sums use columns 48, 82 and 95, the same as the title lines, and so stand under
    // their columns.
    auto rodape = [&](QStringView rotulo, const Somas& s) {
        em(regra, 48, true);
        linha.Texto(rotulo, 10).Valor(kMascaraValor, s.valor, 48).Valor(kMascaraValor, s.juros, 82);
        linha.Valor(kMascaraValor, s.saldo, 95).Envia(pf);
    };
    auto fechaCliente = [&] {
        rodape(u"Total do Cliente...................", doCliente);
        em(QString(), 0, true);
        // The sums must be passed up before they are cleared.
        doVendedor.soma(doCliente);
        doCliente = {};
    };
    auto fechaVendedor = [&] {
        // The last customer is closed first; otherwise the seller's total would lack that
        // customer.
        fechaCliente();
        rodape(u"Total do Vendedor..................", doVendedor);
        for (int i = 0; i < 3; ++i)
            em(QString(), 0, true);
        geral.soma(doVendedor);
        doVendedor = {};
    };

    // Needed because the first seller may be empty text, equal to the initial value of vendedor,
    // and would then get no heading.
    bool algum = false;
    QString vendedor, cliente;
    Titulo t;
    while (proximo(t)) {
        const QString &v = t.vendedor, &c = t.cliente;
        const bool novoVendedor = !algum || v != vendedor;
        if (algum && novoVendedor)
            fechaVendedor();
        else if (algum && c != cliente)
            fechaCliente();
        if (novoVendedor) {
            const QString nome = NomePorCodigo(*m_vendedores, v);
            negrito(QStringLiteral("VENDEDOR: ") + v + QStringLiteral(" - ") +
                    (nome.isEmpty() ? kNaoCadastrado : nome));
        }
        // A customer who appears under two sellers is headed again under the second, even though
        // the name did not change.
        if (novoVendedor || c != cliente) negrito(QStringLiteral("CLIENTE: ") + c);
        algum = true;
        // v and c refer into t, which the next call of proximo overwrites, so copies are kept for
        // the comparison.
        vendedor = v;
        cliente = c;
        if (!t.achado) continue;

        // A title due today already counts as overdue.
        const bool vencida = hoje >= t.vencto;
        const qint64 juros =
            vencida ? JurosAte(t.vencto, hoje, t.saldo, ajustes.taxa, ajustes.compostos, ajustes.carencia)
                    : 0;
        const qint64 valorTitulo = DezMilesimos(t.valor);
        // The printed balance includes the interest: 100.00 open with 1.50 of interest is 1000000
        // + 15000, printed as 101.50.
        const qint64 saldo = DezMilesimos(t.saldo) + juros;
        linha.Texto(t.nroNota, 1).Texto(t.serNota, 10).Texto(rtl::DateToStr(t.emissao), 14);
        linha.Texto(t.documento, 25)
            .Texto(rtl::DateToStr(t.vencto), 35)
            .Valor(kMascaraValor, valorTitulo, 48);
        // Ten characters from column 72 end just before the interest field at 82.
        linha.Texto(QStringView(t.forma).left(10), 72).Valor(kMascaraValor, juros, 82);
        linha.Valor(kMascaraValor, saldo, 95).Texto(vencida ? u"VENCIDA" : u"A VENC.", 122).Envia(pf);
        doCliente.valor += valorTitulo;
        doCliente.juros += juros;
        doCliente.saldo += saldo;
    }
    // Groups close inside the loop only when the next one begins, so the last is closed here. With
    // no rows the general total prints zeros.
    if (algum) fechaVendedor();
    rodape(u"Total Geral Período................", geral);
    pf.ImprimeCodigo(CodigoTexto::FimComprimido);
    pf.SaltaPagina();
    iniciado.Feito();
    pf.Finaliza();
}

} // namespace reports
