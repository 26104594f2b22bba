/*
 * Drives a hidden selection screen to produce the receivables text: the constructor creates that
 * screen and fills its fixed selection, and the button opens its query, runs the text report and
 * saves the result.
 */
#include "Exporta_ContasGeral.h"

#include "reports/AutS0224.h"
#include "reports/RelContas.h"
#include "reports/TabelasTrabalho.h"

#include "platform/vcl/MaskEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace exchange {

namespace {
const QString kContas = QStringLiteral("C:\\Sistema\\Contas.Txt");
}

TExportacaoContasGeral::TExportacaoContasGeral(QWidget* owner)
    : TTelaExportacao(owner, QStringLiteral("Ctas Receber Geral"), QStringLiteral("Cancelar")) {
    setObjectName(QStringLiteral("ExportacaoContasGeral"));
    Selecao = new reports::TSelR_CtasReceber(this);
    Selecao->hide();
    // Needs Selecao already created, since FormCreate writes into its edits.
    FormCreate();
}

void TExportacaoContasGeral::FormCreate() {
    SelecaoFixa(*Selecao->MaskEdit1, *Selecao->MaskEdit2, *Selecao->Edit_CodigoI, *Selecao->Edit_codigoF);
    Selecao->ComboBox1->setCurrentIndex(0); // "Vencimento"
}

void TExportacaoContasGeral::FormActivate() {
    AbreMoedas();
}

void TExportacaoContasGeral::BBtn_gerarClick() {
    BBtn_gerar->setEnabled(false);
    Status(QStringLiteral("Gerando Relatório!!!       Aguarde...."));
    reports::SemFalhaSolta([this] {
        const reports::DefinicaoRelatorio def = reports::DefinicaoTextoContas(
            reports::LadoContas::Receber, reports::ContasPorParceiro, 0, QString());
        Selecao->AbreConsulta(*Selecao->wwQ_Relatorio, def);
        Medidor(0, 0);
        // Set before RelTexto, so that the report's text is there for Exporta to save afterwards.
        Selecao->PrintFast1->SetExporta(QStringLiteral("EXPORTA"));
        Selecao->RelTexto(def);
        if (!Selecao->PrintFast1->Exporta(kContas)) NaoGerado(kContas);
    });
    // Reached also when the file was not produced, so the screen closes either way.
    Status(QString());
    Close();
}

} // namespace exchange
