#include "AutS0425.h"

#include "AutR1425.h"
#include "AutR2425.h"

#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

const QString kSqlFluxoPatri = QStringLiteral("SELECT * FROM MovPatri WHERE ((local = :vLocal) AND (data >= "
                                              ":vData1 AND data <= :vData2)) ORDER BY data");

} // namespace

TSelR_MovmPatri::TSelR_MovmPatri(QWidget* owner)
    : TSelR_Livro(owner, QStringLiteral("Relatórios do Movimento Contábil"),
                  {QStringLiteral("Fluxo Contábil"), QStringLiteral("Totais por Conta")}) {
    setObjectName(QStringLiteral("TSelR_MovmPatri"));
    SetPosition(vcl::poScreenCenter);
    auto* grupo = new QGroupBox(QStringLiteral("Contabilidade de:"), this);
    grupo->setObjectName(QStringLiteral("GroupLocal"));
    auto* h = new QHBoxLayout(grupo);
    local1 = EditCodigo("local1", QStringLiteral("000001"));
    local1->setParent(grupo);
    h->addWidget(local1);
    h->addStretch();
    Layout()->insertWidget(3, grupo);
    setTabOrder(Edit_Conta, local1);

    OnExit(MaskEdit2, [this] {
        if (!checaData(MaskEdit2)) return;
        if (rtl::StrToDate(Data1()) > rtl::StrToDate(Data2())) {
            Aviso(QStringLiteral("Data Final deve ser Maior que Data Inicial"));
            MaskEdit2->setFocus();
            return;
        }
        local1->setFocus();
    });
    OnExit(local1, [this] {
        local1->setText(local1->text().rightJustified(6, QLatin1Char('0')));
        BBtn_gerar->setFocus();
    });
}

QString TSelR_MovmPatri::nomeLocal() const {
    bde::Table locais;
    locais.SetTableName(QStringLiteral("Acadlocal.db"));
    locais.Open();
    return locais.Lookup(QStringLiteral("CODIGO"), {local1->text()}, QStringLiteral("NOME")).toString();
}

DefinicaoRelatorio TSelR_MovmPatri::Definicao(int tipo, int) const {
    if (tipo == 1)
        return DefinicaoTotais(QStringLiteral("Totais por Conta"), QStringLiteral("MovPatri"), false,
                               QStringLiteral("(local = :vLocal)"),
                               {{QStringLiteral("vLocal"), local1->text()}});
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral("Relatório Movimento Contábil");
    d.sql = kSqlFluxoPatri;
    d.parametros = {{QStringLiteral("vLocal"), local1->text()}};
    d.filtroMoeda = false;
    return d;
}

void TSelR_MovmPatri::Gera() {
    // "Texto" with "Totais por Conta": there is no such report.
    if (RadioGroup1->ItemIndex() == 1 && RadioGroup2->ItemIndex() != 1) return;
    TSelR_Livro::Gera();
}

void TSelR_MovmPatri::RelTexto(const DefinicaoRelatorio&) {
    RelFluxoPatri();
}

void TSelR_MovmPatri::RelFluxoPatri() {
    if (!PrintFast1) return;
    OpcoesFluxoTexto o;
    o.titulo = QStringLiteral("Rel. Movimento Contabil");
    o.colunas = QStringLiteral("Data,0;Histórico,12;Complemento,42;Débito,75;Crédito,92");
    o.saldoInicial = QStringLiteral("Saldo Inicial da Contabilidade no Dia: ");
    o.tabelaSaldos = QStringLiteral("Sldconta.db");
    o.esquerda3 = QStringLiteral("Contabilidade de: ") + nomeLocal();
    o.empresa = Empresa();
    o.periodo = QStringLiteral("Período: ") + TextoPeriodo();
    o.linhas = LinhasPorPagina();
    o.descricao =
        TextoGuardado(QStringLiteral("CONTA"), QStringLiteral("PLANOCTA.DB"), QStringLiteral("NOME"));
    RelFluxo(*PrintFast1, *wwQ_Relatorio, o);
}

void TSelR_MovmPatri::geraGrafico(const DefinicaoRelatorio& def) {
    if (RadioGroup1->ItemIndex() == 1) {
        auto* rel = new TRel_TotaisContaPatri(this, def);
        rel->Executa();
        delete rel;
        return;
    }
    OpcoesFluxoGrafico o;
    o.titulo = QStringLiteral("Relatório Movimento Contábil");
    o.tabelaSaldos = QStringLiteral("Sldconta.db");
    o.entrada = QStringLiteral("Débito");
    o.saida = QStringLiteral("Crédito");
    o.caixa = false;
    o.contabilidade = QStringLiteral("Contabilidade de: ") + nomeLocal();
    o.nomeConta =
        TextoGuardado(QStringLiteral("CONTA"), QStringLiteral("PLANOCTA.DB"), QStringLiteral("NOME"));
    o.sql = kSqlFluxoPatri;
    o.parametros = ParametrosPeriodo();
    o.parametros.emplace_back(QStringLiteral("vLocal"), local1->text());
    o.data1 = Data1();
    o.data2 = Data2();
    auto* rel = new TRel_FluxoPatri(this, o);
    rel->Executa();
    delete rel;
}

} // namespace reports
