#include "Exporta_ContasVend.h"

#include "reports/ContasPorVendedor.h"
#include "reports/ImpressoraTexto.h"
#include "reports/TabelasTrabalho.h"

#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/MaskEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace exchange {

TExportacao_ContasVend::TExportacao_ContasVend(QWidget* owner)
    : TTelaExportacao(owner, QStringLiteral("Ctas Receber Vendedor"), QStringLiteral("&Sair")) {
    setObjectName(QStringLiteral("Exportacao_ContasVend"));
    Relatorio = new reports::TContasVendedor(this);
    Relatorio->hide();
    tbl_vendedores = new bde::Table(this);
    tbl_vendedores->SetTableName(QStringLiteral("ACADVEND.DB"));
    FormCreate();
}

void TExportacao_ContasVend::FormCreate() {
    SelecaoFixa(*Relatorio->MaskEdit1, *Relatorio->MaskEdit2, *Relatorio->Edit_CodigoI,
                *Relatorio->Edit_codigoF);
    Relatorio->ComboBox1->setCurrentIndex(0); // "Vencimento"
}

void TExportacao_ContasVend::FormActivate() {
    AbreMoedas();
}

void TExportacao_ContasVend::BBtn_gerarClick() {
    BBtn_gerar->setEnabled(false);
    reports::SemFalhaSolta([this] { gera(); });
    Status(QString());
    Close();
}

void TExportacao_ContasVend::gera() {
    Status(QStringLiteral("Classificando...."));
    Relatorio->Enche([this](int feitos, int total) { Medidor(feitos, total); });

    reports::ImpressoraTexto& pf = *Relatorio->PrintFast1;
    bde::Table& trabalho = *Relatorio->Impressao1;
    bde::Table& v = *tbl_vendedores;
    v.Close();
    v.Open();
    v.SetIndexFieldNames(QStringLiteral("NOME"));
    for (v.First(); !v.Eof(); v.Next()) {
        const QString codigo = v.FieldByName(QStringLiteral("CODIGO")).AsString();
        Status(QStringLiteral("Vendedor:") + v.FieldByName(QStringLiteral("NOME")).AsString());
        // A seller without rows gets no file: an earlier one stays as it was.
        trabalho.SetIndexFieldNames(QStringLiteral("VENDEDOR;CLIENTE;VENCTO"));
        trabalho.SetRange({codigo}, {codigo});
        trabalho.First();
        const bool temLinhas = !codigo.isEmpty() && !trabalho.Eof();
        trabalho.CancelRange();
        if (!temLinhas) continue;

        const QString arquivo = QStringLiteral("C:\\Sistema\\Contas") + codigo + QStringLiteral(".Txt");
        // The code is part of a path: one that would lead out of the folder names no file.
        if (codigo.contains(QLatin1Char('\\')) || codigo.contains(QLatin1Char('/')) ||
            codigo.contains(QLatin1Char(':')) || codigo.contains(QStringLiteral(".."))) {
            NaoGerado(arquivo);
            continue;
        }
        pf.SetExporta(QStringLiteral("EXPORTAR"));
        Relatorio->Edit_CodigoI->setText(codigo);
        Relatorio->Edit_codigoF->setText(codigo);
        Relatorio->Rel();
        if (!pf.Exporta(arquivo)) {
            // The printer that could not start this seller's report cannot start the next ones either.
            NaoGerado(arquivo);
            return;
        }
    }
}

} // namespace exchange
