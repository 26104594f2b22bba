/*
 * Prints a movement summary of a period in up to four sections: sales, receipts, down payments and
 * paid accounts, followed by a closing table of amounts per payment type. A run starts at the
 * button, checks the period, starts the printer, empties the shared work table Impressao4 and then
 * runs the ticked sections in a fixed order. The sales and receipt sections add their amounts per
 * type to Impressao4 while printing their rows, and the closing table is read back from it. A
 * second work table, RelDiario, holds the types of the sales alone. Amounts are added as integers
 * in ten-thousandths.
 */
#include "RelatorioVendasDiaraia.h"

#include "ImpressoraTexto.h"
#include "Relatorio.h"
#include "TabelasTrabalho.h"

#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/controls/Feedback.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace reports {

namespace {

const QString kMascaraParcelaResumo = QStringLiteral("##,##0.00");

// The text path's calls, with the column conventions of the reports.
struct SaidaResumo {
    // A reference, not a printer of its own: each section builds its own SaidaResumo over the same
    // printer, so the sections continue one report.
    ImpressoraTexto& pf;
    // Text is added to the current line until a call passes `fim` as true, so the last column of
    // each line has to do so or the next row would run on behind it.
    void em(const QString& texto, int coluna, bool fim = false) {
        pf.Imprime(CodigoTexto::Nenhum, texto, coluna, fim);
    }
    void linha(const QString& texto = {}) { em(texto, 0, true); }
    void valor(qint64 dezMilesimos, int coluna, bool fim = false, const QString& mascara = kMascaraValor) {
        em(FormataNumero(mascara, double(dezMilesimos) * 0.0001), coluna, fim);
    }
    void regra(QChar c, int tamanho) { linha(RepeteCaractere(c, tamanho)); }
    // The amounts per payment type of a type table: label at 0, total at 30.
    void tabelaTipos(bde::Table& t, const QString& campoRotulo) {
        em(QStringLiteral("TIPO DE PAGAMENTO"), 0);
        em(QStringLiteral("TOTAL R$"), 32, true);
        regra(QLatin1Char('='), 40);
        // Walks the table from the first row and leaves its cursor at the end. TOTAL is a plain
        // amount here, not ten-thousandths, so it is formatted without scaling.
        for (t.First(); !t.Eof(); t.Next()) {
            em(t.FieldByName(campoRotulo).AsString(), 0);
            em(FormataNumero(kMascaraValor, t.FieldByName(QStringLiteral("TOTAL")).AsFloat()), 30, true);
        }
    }
};

// Turns a field's amount into an integer, 12.34 into 123400. Sums stay exact this way, and two
// amounts can be compared with ==, which the discount rule of the sales relies on.
qint64 contaResumo(bde::Table& t, const char* campo) {
    return DezMilesimos(t.FieldByName(QLatin1String(campo)).AsFloat());
}

// A sale counts as term when its payment code is filled in and is not "000000"; an empty code
// therefore means cash.
bool aPrazoResumo(const QString& fpagto) {
    return !fpagto.isEmpty() && fpagto != QLatin1String("000000");
}

} // namespace

// Creates the controls, queries and tables but opens none of the plain tables here. The sections
// open them at first use and leave them open, which is why those places test Active() first.
TResumoDia::TResumoDia(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("ResumoDia"));
    SetCaption(QStringLiteral("Resumo Movimentação"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    auto* layout = new QVBoxLayout(this);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período"), this));
    MaskEdit1 = EditPeriodo(this, "MaskEdit1");
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    MaskEdit2 = EditPeriodo(this, "MaskEdit2");
    periodo->addWidget(MaskEdit2);
    periodo->addStretch();
    layout->addLayout(periodo);

    auto* caixas = new QGridLayout;
    auto caixa = [&](const char* nome, const QString& rotulo, int linha, int coluna) {
        auto* c = new QCheckBox(rotulo, this);
        c->setObjectName(QLatin1String(nome));
        c->setChecked(true);
        caixas->addWidget(c, linha, coluna);
        return c;
    };
    // The boxes are created in the order in which gera() runs their sections, and Qt's default tab
    // order follows creation, so the keyboard visits down payments before paid accounts although
    // the grid shows them the other way round.
    CheckBox1 = caixa("CheckBox1", QStringLiteral("Vendas"), 0, 0);
    CheckBox2 = caixa("CheckBox2", QStringLiteral("Recebimentos"), 0, 1);
    CheckBox4 = caixa("CheckBox4", QStringLiteral("Recebimentos - Entradas"), 1, 1);
    CheckBox3 = caixa("CheckBox3", QStringLiteral("Pagamentos"), 1, 0);
    layout->addLayout(caixas);

    auto* painel = new QFrame(this);
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Sunken);
    auto* medidor = new QVBoxLayout(painel);
    Progresso = new core::TNeatoMeter(painel);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    // A neutral scale until a section sets its own total from its record count.
    Progresso->SetTotal(100);
    Progresso->SetCompleted(0);
    Progresso->setMinimumHeight(22);
    medidor->addWidget(Progresso);
    layout->addWidget(painel);

    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, nullptr, [this] { BBtn_gerarClick(); });

    // Enter in a period edit moves on and is swallowed.
    for (vcl::TMaskEdit* e : {MaskEdit1, MaskEdit2}) {
        OnKeyPress(e, [this, e](QChar& key) {
            if (key != QLatin1Char('\r')) return;
            key = QChar();
            SelectNext(e);
        });
    }
    wwQ_vendas = new bde::Query(this);
    wwQ_CtasReceber = new bde::Query(this);
    wwQ_CtasPagar = new bde::Query(this);
    Contas = new bde::Table(this);
    Contas->SetTableName(QStringLiteral("Ctareceb.DB"));
    Itens = new bde::Table(this);
    Itens->SetTableName(QStringLiteral("VENDITEM.DB"));
    m_vendedores = new bde::Table(this);
    m_vendedores->SetTableName(QStringLiteral("ACADVEND.DB"));
    m_formas = new bde::Table(this);
    m_formas->SetTableName(QStringLiteral("Acadfpgt.db"));
    DadosVenda = new bde::Table(this);
    DadosVenda->SetTableName(QStringLiteral("DadosVenda.db"));
    Pagamentos = new bde::Table(this);
    Pagamentos->SetTableName(QStringLiteral("Pagamentos.DB"));
    // The work tables are this workstation's own and are there from the start.
    RelDiario = TabelaTrabalho(this, QStringLiteral("RelDiario.db"));
    Impressao4 = TabelaTrabalho(this, QStringLiteral("Impressao4.DB"));
    PrintFast1 = CriaImpressoraTexto(this);
}

TResumoDia::~TResumoDia() = default;

// Both dates return to today whenever the form is shown.
void TResumoDia::FormShow() {
    const QString hoje = rtl::DateToStr(win::Clock::today());
    MaskEdit1->SetText(hoje);
    MaskEdit2->SetText(hoje);
}

// The comparison ignores case. For this user the sales query leaves out the series SF and CFF, and
// the receipts query leaves out SF.
bool TResumoDia::usuarioGeral() const {
    return core::NomeUsuario.toUpper() == QLatin1String("GERAL");
}

void TResumoDia::BBtn_gerarClick() {
    // The period is checked before anything is logged or printed; database errors reach the user as the
    // engine's messages and the printer's report is closed.
    if (!ConfirmaPeriodo(MaskEdit1, MaskEdit2)) return;
    // Just database errors are turned into a message; other exceptions pass through. The meter is
    // reset after the block, so it is cleared after a normal run and after a reported error alike.
    try {
        gera();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    Progresso->SetCaption(QString());
    Progresso->SetCompleted(0);
}

// Runs one report from the log entry to the preview. The order matters: the printer must have
// started before a section prints, and Impressao4 must be empty before a section adds to it.
void TResumoDia::gera() {
    // Logged before the printer is checked or started, so a run that then prints nothing is
    // recorded too.
    if (core::T_Inicial)
        core::T_Inicial->GeraLog(core::NomeUsuario, QStringLiteral("Consulta-Movimentação"),
                                 core::T_Inicial->NomeMaquina());
    if (!PrintFast1) return;
    ImpressoraTexto& pf = *PrintFast1;
    CabecalhoTexto cab;
    if (core::T_Inicial) {
        bde::Table* par = core::T_Inicial->wwtbl_parametros;
        if (!par->Active()) par->Open();
        if (!par->IsEmpty()) cab.Title1 = TextoCampo(*par, "RAZAO_SOCIAL");
    }
    cab.Title2 = QStringLiteral("Rel. Resumo Movimentação");
    cab.Right2 = QStringLiteral("Período: ") + MaskEdit1->Text() + QStringLiteral(" a ") + MaskEdit2->Text();
    pf.SetHeaderData(cab);
    pf.SetPageWidth(146);
    pf.SetQtLines(LinhasPorPagina());
    pf.SetPreview(true);
    pf.ConfImpr();
    // When the printer does not start, the method leaves before the work tables are touched, so
    // they keep the contents of the previous run.
    if (!pf.Inicia()) return;
    RelatorioIniciado iniciado(pf);
    // The work tables of a run are written in one transaction of this workstation's database: a commit
    // per type posted would wait on the disk for every sale.
    bde::Transaction trabalho(*Impressao4->database());
    pf.ImprimeCodigo(CodigoTexto::Comprimido20);
    // The sections only add to this table, so rows left from an earlier run would be counted again
    // in the closing table.
    Impressao4->EmptyTable();
    Impressao4->Refresh();
    // Receipts must come before down payments: without the Pagamentos table the receipts append a
    // RECEBIMENTOS row, and the down payments are then added to it. Paid accounts post nothing to
    // Impressao4, so their place affects the printed order alone.
    if (CheckBox1->isChecked()) GeraVendas();
    if (CheckBox2->isChecked()) GeraContasRecebidas();
    if (CheckBox4->isChecked()) GeraEntradas();
    if (CheckBox3->isChecked()) GeraContasPagas();

    SaidaResumo s{pf};
    Impressao4->First();
    // The closing table is left out when no section posted a type, for example when just paid
    // accounts were ticked.
    if (!Impressao4->IsEmpty()) {
        s.linha();
        s.linha();
        s.linha(QStringLiteral("=====  R E S U M O   D O   D I A  ======"));
        s.tabelaTipos(*Impressao4, QStringLiteral("COD_PRODUTO"));
        s.linha();
        s.linha();
    }
    trabalho.commit(); // before the preview, which waits for the user
    pf.ImprimeCodigo(CodigoTexto::FimComprimido20);
    pf.SaltaPagina();
    iniciado.Feito();
    pf.Finaliza();
}

// Shared opening of the period queries. The SQL must contain :data1 and :data2, both bound at
// midnight, and one :devN for each entry of `devolucoes`, numbered from 0; two return codes need
// :dev0 and :dev1.
void TResumoDia::abrePeriodo(bde::Query& q, const QString& sql, const QStringList& devolucoes) {
    q.Close();
    q.SetSQL(sql);
    for (int i = 0; i < devolucoes.size(); ++i)
        q.ParamByName(QStringLiteral("dev%1").arg(i)).SetAsString(devolucoes[i]);
    q.ParamByName(QStringLiteral("data1"))
        .SetAsDateTime(QDateTime(rtl::StrToDate(MaskEdit1->Text()), QTime(0, 0)));
    q.ParamByName(QStringLiteral("data2"))
        .SetAsDateTime(QDateTime(rtl::StrToDate(MaskEdit2->Text()), QTime(0, 0)));
    q.Open();
}

// Prints the sales day by day with running totals, then the types of the period. Each sale is
// posted by type to both work tables and, separately, counted as cash or term in the day's totals.
void TResumoDia::GeraVendas() {
    SaidaResumo s{*PrintFast1};
    // Emptied here and not in gera() because this section alone uses it.
    RelDiario->EmptyTable();
    RelDiario->Refresh();
    // DadosVenda is optional. With it a sale can be divided over several payment types; without it
    // each sale goes whole under a single label.
    const bool comDados = TabelaExiste(QStringLiteral("DadosVenda"));
    if (comDados && !DadosVenda->Active()) {
        DadosVenda->Open();
        DadosVenda->SetIndexFieldNames(QStringLiteral("CONTROLE"));
    }

    // The return codes come from the main form's CFOP row; each is a bound value, and a sale without a
    // CFOP is not a return.
    QStringList devolucoes;
    if (core::T_Inicial) {
        bde::Table* cfop = core::T_Inicial->CFOP;
        if (!cfop->Active()) cfop->Open();
        if (!cfop->IsEmpty())
            for (const char* campo : {"DevolucaoRS", "DevolucaoFORA"})
                if (const QString c = TextoCampo(*cfop, campo); !c.isEmpty()) devolucoes << c;
    }
    QString sql = QStringLiteral("SELECT * FROM VENDDEVO WHERE (dt_emiss>=:data1 AND dt_emiss<=:data2)");
    // In SQL a comparison with Null is never true, so `CFOP <> ...` alone would drop sales without
    // a CFOP. Hence the "Is Null OR" around this list, and likewise for TIPO_NOTA and SER_NOTA
    // below.
    QString cfops = QStringLiteral("CFOP <> \"5.152\"");
    for (int i = 0; i < devolucoes.size(); ++i)
        cfops += QStringLiteral(" AND CFOP <> :dev%1").arg(i);
    sql += QStringLiteral(" AND (CFOP Is Null OR (") + cfops + QStringLiteral("))");
    sql += QStringLiteral(" AND (TIPO_NOTA Is Null OR TIPO_NOTA <> \"Contra Nota\")");
    sql += QStringLiteral(" AND VENDDEVO.OBSERV1 Is Null");
    if (usuarioGeral())
        sql += QStringLiteral(" AND (SER_NOTA Is Null OR (SER_NOTA <> \"SF\" AND SER_NOTA <> \"CFF\"))");
    // The date has to come first in the ordering: a day is closed when the date text changes from
    // one row to the next, and a mixed order would print the same day more than once.
    sql += QStringLiteral(" ORDER BY ") + QStringLiteral("dt_emiss,nro_nota,ser_nota,nome_cli");
    bde::Query& q = *wwQ_vendas;
    abrePeriodo(q, sql, devolucoes);

    Progresso->SetTotal(q.RecordCount());
    Progresso->SetCompleted(0);
    Progresso->SetCaption(QStringLiteral("Gerando Vendas..."));
    PrintFast1->ImprimeCodigo(CodigoTexto::Comprimido);
    s.linha(QStringLiteral("====|      VENDAS      |===="));

    if (!Itens->Active()) {
        Itens->Open();
        Itens->SetIndexFieldNames(QStringLiteral("CONTROLE"));
    }
    // Cash, term and discount: of the day, up to the day, of the period.
    qint64 dia[3] = {}, acumulado[3] = {};
    auto linhaTotais = [&](const QString& rotulo, const qint64(&v)[3]) {
        s.em(rotulo, 0);
        // The first amount is cash plus term; the discount is shown in its own column and is not
        // subtracted.
        s.valor(v[0] + v[1], 43);
        s.valor(v[0], 54);
        s.valor(v[1], 64);
        s.valor(v[2], 76, true);
    };
    // The day's line is printed before the day is added, the accumulated line after. With days of
    // 100 and 50, the second day prints 50 and then 150.
    auto fechaDia = [&] {
        s.linha();
        linhaTotais(QStringLiteral("Total de Vendas do Dia...................."), dia);
        for (int i = 0; i < 3; ++i)
            acumulado[i] += dia[i];
        linhaTotais(QStringLiteral("Total Acumulado Ate o Dia................."), acumulado);
    };

    QString diaAtual;
    bool algum = false;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString data = q.FieldByName(QStringLiteral("DT_EMISS")).DisplayText();
        // `algum` tells that a day is open: the first row has none to close, and after the loop it
        // decides whether a last day is due. The old day must be closed before its sums are
        // zeroed.
        if (!algum || data != diaAtual) {
            if (algum) fechaDia();
            algum = true;
            diaAtual = data;
            for (qint64& v : dia)
                v = 0;
            s.em(QStringLiteral("Nota Fiscal"), 0);
            s.em(QStringLiteral("Emissão"), 12);
            s.em(QStringLiteral("Nome do Cliente"), 23);
            s.em(QStringLiteral("Vend."), 49);
            s.em(QStringLiteral("Vista"), 59);
            s.em(QStringLiteral("Prazo"), 69);
            s.em(QStringLiteral("Desc R$"), 79);
            s.em(QStringLiteral("Forma Pagto"), 90);
            s.em(QStringLiteral("Tipo Pagto"), 117, true);
            s.regra(QLatin1Char('-'), 146);
        }
        const int controle = q.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
        const QString fpagto = TextoCampo(q, "FPAGTO");
        const QString tpagto = TextoCampo(q, "TPAGTO");
        // TPAGTO wins when it is filled in; otherwise the payment code decides between the two
        // fixed labels. This label serves the type tables and the last column, not the choice
        // between the cash and term columns.
        const QString rotulo = !tpagto.isEmpty()      ? tpagto
                               : aPrazoResumo(fpagto) ? QStringLiteral("A PRAZO")
                                                      : QStringLiteral("A VISTA");
        const double total = q.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat();
        QString tipo = rotulo;
        // Adds an amount under its label to the table of the sales and to that of the whole run,
        // keeping the two in step.
        auto posta = [&](const QString& r, double v) {
            SomaTipo(*RelDiario, QStringLiteral("CIDADE"), r, v);
            SomaTipo(*Impressao4, QStringLiteral("COD_PRODUTO"), r, v);
        };
        bool dividida = false;
        // Rows in DadosVenda with this CONTROLE split the sale. Each value above zero is posted
        // under its own type, and `dividida` stops the whole total from being posted a second time
        // below. Types X with 60 and Y with 40 post two amounts and print as "X, Y".
        if (comDados) {
            DadosVenda->SetRange({controle}, {controle});
            if (!DadosVenda->IsEmpty()) {
                dividida = true;
                QStringList tipos;
                for (DadosVenda->First(); !DadosVenda->Eof(); DadosVenda->Next()) {
                    const double v = DadosVenda->FieldByName(QStringLiteral("VALOR")).AsFloat();
                    if (v <= 0) continue;
                    const QString t = TextoCampo(*DadosVenda, "TIPO");
                    posta(t, v);
                    tipos << t;
                }
                tipo = tipos.join(QStringLiteral(", "));
            }
            DadosVenda->CancelRange();
        }
        if (!dividida) posta(comDados ? rotulo : rotulo.left(20), total);

        // A nota's header discount is its items' discounts summed: counted once. A coupon's is its own,
        // beside its items'.
        const qint64 doCabecalho = contaResumo(q, "VL_DESC");
        qint64 dosItens = 0;
        Itens->SetRange({controle}, {controle});
        for (Itens->First(); !Itens->Eof(); Itens->Next())
            dosItens += contaResumo(*Itens, "VL_DESC");
        Itens->CancelRange();
        const qint64 desconto = doCabecalho == dosItens ? doCabecalho : doCabecalho + dosItens;

        s.em(TextoCampo(q, "NRO_NOTA"), 0);
        s.em(TextoCampo(q, "SER_NOTA"), 8);
        s.em(q.FieldByName(QStringLiteral("DT_EMISS")).DisplayText(), 12);
        s.em(TextoCampo(q, "NOME_CLI").left(24), 23);
        s.em(NomePorCodigo(*m_vendedores, TextoCampo(q, "VENDEDOR")).left(5), 49);
        const qint64 t = DezMilesimos(total);
        // The payment code alone picks the column here, so a sale labelled by its TPAGTO still
        // falls under term or cash by FPAGTO. The amount is the nota's whole total even when it
        // was split by type.
        if (aPrazoResumo(fpagto)) {
            s.valor(t, 64);
            dia[1] += t;
        } else {
            s.valor(t, 54);
            dia[0] += t;
        }
        s.valor(desconto, 76);
        dia[2] += desconto;
        s.em(NomePorCodigo(*m_formas, fpagto).left(25), 90);
        s.em(tipo.left(23), 117, true);
        Progresso->SetCompleted(Progresso->Completed() + 1);
    }
    // The last day has no following row to close it. Without this call it would be missing from
    // `acumulado`, and so from the period total printed next.
    if (algum) fechaDia();
    s.linha();
    linhaTotais(QStringLiteral("Total Geral do Período...................."), acumulado);
    s.linha();
    s.linha();
    s.tabelaTipos(*RelDiario, QStringLiteral("CIDADE"));
    s.linha();
    s.linha();
}

void TResumoDia::GeraContasRecebidas() {
    recebimentos(false);
}

void TResumoDia::GeraEntradas() {
    recebimentos(true);
}

// One routine serves both sections: `entradas` chooses between down payments and the other
// receipts, along with the headings and the way the sum reaches Impressao4. Both read the same
// query and differ in the rows they skip.
void TResumoDia::recebimentos(bool entradas) {
    SaidaResumo s{*PrintFast1};
    const bool comPagamentos = !entradas && TabelaExiste(QStringLiteral("Pagamentos"));
    if (comPagamentos && !Pagamentos->Active()) {
        Pagamentos->Open();
        // The index fields must stay in the order of the values in `chave` below, because the
        // range is matched against them by position.
        Pagamentos->SetIndexFieldNames(QStringLiteral("CONTROLE;NRO_NOTA;SER_NOTA;DOCUMENTO"));
    }
    // The codes are compared as text. A customer code that is Null or outside the two limits
    // leaves the row out.
    QString sql = QStringLiteral("SELECT * FROM PARCRECE WHERE (COD_CLIENTE>=\"000001\" AND "
                                 "COD_CLIENTE<=\"999999\")") +
                  QStringLiteral("  AND (dt_pagto>=:data1 AND dt_pagto<=:data2)");
    if (usuarioGeral()) sql += QStringLiteral(" AND (SER_NOTA Is Null OR SER_NOTA <> \"SF\")");
    sql += QStringLiteral(" ORDER BY dt_pagto");
    bde::Query& q = *wwQ_CtasReceber;
    abrePeriodo(q, sql);
    // Nothing is printed for an empty period, not even the section title, and no RECEBIMENTOS row
    // is created.
    if (q.IsEmpty()) return;

    Progresso->SetTotal(q.RecordCount());
    Progresso->SetCompleted(0);
    Progresso->SetCaption(entradas ? QStringLiteral("Gerando Entradas")
                                   : QStringLiteral("Gerando Recebimentos"));
    s.linha(entradas ? QStringLiteral("====|  ENTRADAS  |====")
                     : QStringLiteral("====|  RECEBIMENTOS  |===="));
    s.em(QStringLiteral("Nt.Fiscal"), 0);
    s.em(QStringLiteral("Documento"), 11);
    s.em(QStringLiteral("Cliente"), 21);
    s.em(QStringLiteral("Valor"), 65);
    s.em(QStringLiteral("Venda"), 72);
    s.em(QStringLiteral("Vencimento"), 83);
    s.em(QStringLiteral("Pagamento"), 94);
    s.em(QStringLiteral("Forma Pagto"), 105);
    s.em(QStringLiteral("Juro"), 122);
    s.em(QStringLiteral("Desc"), 132);
    s.em(QStringLiteral("Saldo"), 141, true);
    s.regra(QLatin1Char('-'), 146);
    PrintFast1->ImprimeCodigo(CodigoTexto::Comprimido20);

    if (!Contas->Active()) Contas->Open();
    // FindKey below passes the control number and then the document, the order of this index.
    Contas->SetIndexFieldNames(QStringLiteral("CONTROLE;DOCUMENTO"));
    qint64 pago = 0, juros = 0, descontos = 0, saldos = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // Counted before the tests that skip a row, so the meter reaches its total even when many
        // rows are left out.
        Progresso->SetCompleted(Progresso->Completed() + 1);
        const int controle = q.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
        // A payment is listed only if its account is found by control number and document, is not
        // marked BAIXA, and belongs to the section being printed. COD_PARC "0" marks a down
        // payment, so an accepted payment appears in one of the two sections and not in both.
        if (!Contas->FindKey({controle, TextoCampo(q, "DOCUMENTO")})) continue;
        if (TextoCampo(*Contas, "CTA_CORR") == QLatin1String("BAIXA")) continue;
        const bool entrada = TextoCampo(*Contas, "COD_PARC") == QLatin1String("0");
        if (entrada != entradas) continue;

        const qint64 juro = contaResumo(q, "VL_JUROS"), desconto = contaResumo(q, "VL_DESCONTO");
        // The amount received is the installment plus interest less discount: 100.00 with 5.00 and
        // 2.00 gives 103.00. This net figure is printed and summed; interest and discount are also
        // totalled on their own.
        const qint64 parcela = contaResumo(q, "VL_PARC") + juro - desconto;
        const qint64 saldo = contaResumo(*Contas, "VL_SALDO");
        s.em(TextoCampo(q, "NRO_NOTA"), 0);
        s.em(TextoCampo(q, "SER_NOTA"), 7);
        s.em(TextoCampo(q, "DOCUMENTO"), 11);
        s.em(TextoCampo(*Contas, "NOM_CLIENTE").left(40), 21);
        s.valor(parcela, 61, false, kMascaraParcelaResumo);
        s.em(Contas->FieldByName(QStringLiteral("DAT_NOTA")).DisplayText(), 72);
        s.em(Contas->FieldByName(QStringLiteral("VENCTO")).DisplayText(), 83);
        s.em(q.FieldByName(QStringLiteral("DT_PAGTO")).DisplayText(), 94);
        s.em(NomePorCodigo(*m_formas, TextoCampo(*Contas, "FORMA_PAGTO")).left(10), 105);
        s.valor(juro, 116);
        s.valor(desconto, 126);
        s.valor(saldo, 136, true);
        pago += parcela;
        juros += juro;
        descontos += desconto;
        saldos += saldo;

        if (comPagamentos) {
            // The same key is used for both ends of the range, so the loop visits just the
            // payments of this one document. Each is posted under its own type.
            const QVariantList chave = {controle, TextoCampo(*Contas, "NRO_NOTA"),
                                        TextoCampo(*Contas, "SER_NOTA"), TextoCampo(*Contas, "DOCUMENTO")};
            Pagamentos->SetRange(chave, chave);
            for (Pagamentos->First(); !Pagamentos->Eof(); Pagamentos->Next())
                SomaTipo(*Impressao4, QStringLiteral("COD_PRODUTO"), TextoCampo(*Pagamentos, "TIPO"),
                         Pagamentos->FieldByName(QStringLiteral("VALOR")).AsFloat());
            Pagamentos->CancelRange();
        }
    }
    s.regra(QLatin1Char('='), 146);
    s.em(entradas ? QStringLiteral("TOTAL DAS ENTRADAS") : QStringLiteral("TOTAL DOS RECEBIMENTOS"), 0);
    s.valor(pago, 60);
    s.valor(juros, 116);
    s.valor(descontos, 126);
    s.valor(saldos, 136, true);
    s.linha();
    // The down payments post their sum as one amount under RECEBIMENTOS, and only when it is above
    // zero. Returning here keeps them from reaching the append below.
    if (entradas) {
        if (pago > 0)
            SomaTipo(*Impressao4, QStringLiteral("COD_PRODUTO"), QStringLiteral("RECEBIMENTOS"),
                     double(pago) * 0.0001);
        return;
    }
    // With Pagamentos the receipts were already posted type by type in the loop, and a row for the
    // whole sum would count them twice.
    if (!comPagamentos) {
        // Appended, not looked up: the down payments then add to this row.
        Impressao4->Append();
        Impressao4->FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(QStringLiteral("RECEBIMENTOS"));
        Impressao4->FieldByName(QStringLiteral("TOTAL")).SetAsFloat(double(pago) * 0.0001);
        Impressao4->Post();
    }
    s.linha();
}

// Lists the accounts paid in the period from a single query. It leaves the work tables alone, so
// these amounts show in this section's total and not in the closing table per type, and the query
// is the same for every user.
void TResumoDia::GeraContasPagas() {
    SaidaResumo s{*PrintFast1};
    bde::Query& q = *wwQ_CtasPagar;
    abrePeriodo(q, QStringLiteral("SELECT * FROM CTAPAGAR WHERE") +
                       QStringLiteral(" (dt_pagto>=:data1 AND dt_pagto<=:data2)") +
                       QStringLiteral(" ORDER BY ") + QStringLiteral("dt_pagto"));
    // With no paid account in the period the section leaves no title or total.
    if (q.IsEmpty()) return;
    Progresso->SetTotal(q.RecordCount());
    Progresso->SetCompleted(0);
    Progresso->SetCaption(QStringLiteral("Gerando Ctas. Pagas"));
    PrintFast1->ImprimeCodigo(CodigoTexto::Comprimido);
    s.linha(QStringLiteral("====|    CTAS.PAGAS    |===="));
    s.em(QStringLiteral("Nt.Fiscal"), 0);
    s.em(QStringLiteral("Ser"), 10);
    s.em(QStringLiteral("Data Nota"), 14);
    s.em(QStringLiteral("Documento."), 25);
    s.em(QStringLiteral("Vencimento"), 35);
    s.em(QStringLiteral("Valor"), 53);
    s.em(QStringLiteral("Pagamento"), 59);
    s.em(QStringLiteral("Forma Pagto"), 70);
    s.em(QStringLiteral("Saldo"), 85);
    s.em(QStringLiteral("Nome do Cliente"), 91, true);
    s.regra(QLatin1Char('-'), 146);
    qint64 pago = 0, saldos = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // Net amount paid: payment plus interest less discount, so 200.00 with 10.00 and 4.00
        // gives 206.00. Interest and discount have no columns in this section and show just
        // through this figure.
        const qint64 valor =
            contaResumo(q, "VL_PAGTO") + contaResumo(q, "VL_JUROS") - contaResumo(q, "VL_DESCONTO");
        const qint64 saldo = contaResumo(q, "VL_SALDO");
        s.em(TextoCampo(q, "NRO_NOTA"), 0);
        s.em(TextoCampo(q, "SER_NOTA"), 10);
        s.em(q.FieldByName(QStringLiteral("DAT_NOTA")).DisplayText(), 14);
        s.em(TextoCampo(q, "DOCUMENTO"), 25);
        s.em(q.FieldByName(QStringLiteral("VENCTO")).DisplayText(), 35);
        s.valor(valor, 48);
        s.em(q.FieldByName(QStringLiteral("DT_PAGTO")).DisplayText(), 59);
        s.valor(saldo, 80);
        s.em(TextoCampo(q, "NOM_FORNEC").left(50), 91, true);
        pago += valor;
        saldos += saldo;
    }
    s.regra(QLatin1Char('='), 132);
    s.em(QStringLiteral("Total Geral do Periodo............."), 10);
    s.valor(pago, 48);
    s.valor(saldos, 80, true);
}

} // namespace reports
