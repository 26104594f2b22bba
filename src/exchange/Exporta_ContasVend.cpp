#include "Exporta_ContasVend.h"

#include "reports/ContasPorVendedor.h"
#include "reports/ImpressoraTexto.h"
#include "reports/TabelasTrabalho.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/MaskEdit.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace exchange {

TExportacao_ContasVend::TExportacao_ContasVend(QWidget* owner)
    : TTelaExportacao(owner, QStringLiteral("Ctas Receber Vendedor"), QStringLiteral("&Sair")) {
    setObjectName(QStringLiteral("Exportacao_ContasVend"));
    Relatorio = new reports::TContasVendedor(this);
    Relatorio->hide();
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

namespace {

// The open titles of the period of one seller's sales, in the customer's name as the register holds it,
// then the due date. One seller's at a time: each result is a seller's share of the titles.
const QString kTitulos = QStringLiteral(
    "SELECT c.NOME AS CLIENTE, r.NRO_NOTA, r.SER_NOTA, r.DAT_NOTA, r.DOCUMENTO, r.VENCTO, r.VALOR, "
    "r.VL_SALDO, f.NOME AS FORMA FROM CTARECEB r LEFT JOIN ACADCLIE c ON c.CODIGO = r.COD_CLIENTE "
    "LEFT JOIN ACADFPGT f ON f.CODIGO = r.FORMA_PAGTO, VENDDEVO v "
    "WHERE v.VENDEDOR = :vendedor AND v.CONTROLE = r.CONTROLE AND r.vl_saldo <> 0 "
    "AND (r.vencto>=:data1 AND r.vencto<=:data2) ORDER BY COALESCE(c.NOME, 'Não Cadastrado'), r.VENCTO");
const QString kVendedores = QStringLiteral("SELECT CODIGO, NOME FROM ACADVEND ORDER BY LOWER(NOME), CODIGO");

// The customer's name as the report groups it: "Não Cadastrado" for a customer missing from the register,
// as long as the work table kept it, blanks at its end cut.
QString nomeDoCliente(const QString& nome) {
    if (nome.isEmpty()) return QStringLiteral("Não Cadastrado");
    QString n = nome.left(40);
    while (n.endsWith(QLatin1Char(' ')))
        n.chop(1);
    return n;
}

} // namespace

void TExportacao_ContasVend::gera() {
    Status(QStringLiteral("Classificando...."));
    bde::Query titulos;
    titulos.SetSQL(kTitulos);
    for (auto [nome, edit] :
         {std::pair{"data1", Relatorio->MaskEdit1}, std::pair{"data2", Relatorio->MaskEdit2}})
        titulos.ParamByName(QLatin1String(nome))
            .SetAsDateTime(QDateTime(rtl::StrToDate(edit->Text()), QTime(0, 0)));

    reports::ImpressoraTexto& pf = *Relatorio->PrintFast1;
    const reports::TContasVendedor::Ajustes ajustes = Relatorio->LeAjustes();
    bde::Query v;
    v.SetSQL(kVendedores);
    v.Open();
    const int total = v.RecordCount();
    int feitos = 0;
    for (v.First(); !v.Eof(); v.Next()) {
        const QString codigo = v.FieldByName(QStringLiteral("CODIGO")).AsString();
        Status(QStringLiteral("Vendedor:") + v.FieldByName(QStringLiteral("NOME")).AsString());
        Medidor(++feitos, total);
        if (codigo.isEmpty()) continue;
        titulos.Close();
        titulos.ParamByName(QStringLiteral("vendedor")).SetAsString(codigo);
        titulos.Open();
        // A seller without rows gets no file: an earlier one stays as it was.
        if (titulos.Eof()) continue;

        const QString arquivo = QStringLiteral("C:\\Sistema\\Contas") + codigo + QStringLiteral(".Txt");
        // The code is part of a path: one that would lead out of the folder names no file.
        if (codigo.contains(QLatin1Char('\\')) || codigo.contains(QLatin1Char('/')) ||
            codigo.contains(QLatin1Char(':')) || codigo.contains(QStringLiteral(".."))) {
            NaoGerado(arquivo);
            continue;
        }
        auto campo = [&titulos](const char* nome) -> bde::Field& {
            return titulos.FieldByName(QLatin1String(nome));
        };
        bde::Field& cliente = campo("CLIENTE");
        bde::Field& nroNota = campo("NRO_NOTA");
        bde::Field& serNota = campo("SER_NOTA");
        bde::Field& emissao = campo("DAT_NOTA");
        bde::Field& documento = campo("DOCUMENTO");
        bde::Field& vencto = campo("VENCTO");
        bde::Field& valor = campo("VALOR");
        bde::Field& saldo = campo("VL_SALDO");
        bde::Field& forma = campo("FORMA");
        pf.SetExporta(QStringLiteral("EXPORTAR"));
        Relatorio->Edit_CodigoI->setText(codigo);
        Relatorio->Edit_codigoF->setText(codigo);
        // One customer's titles at a time: the report groups customers by their name as the work table
        // keeps it, so names alike in their first 40 characters make one group, its titles by due date.
        std::vector<reports::TContasVendedor::Titulo> grupo;
        std::size_t dados = 0;
        auto leGrupo = [&] {
            grupo.clear();
            dados = 0;
            QString primeiro;
            bool variosNomes = false;
            while (!titulos.Eof()) {
                const QString nome = cliente.AsString();
                const QString chave = nomeDoCliente(nome);
                if (grupo.empty())
                    primeiro = nome;
                else if (chave != grupo.front().cliente)
                    break;
                else if (nome != primeiro)
                    variosNomes = true;
                reports::TContasVendedor::Titulo& t = grupo.emplace_back();
                t.vendedor = codigo;
                t.cliente = chave;
                t.nroNota = nroNota.AsString();
                t.serNota = serNota.AsString();
                t.emissao = emissao.AsDate();
                t.documento = documento.AsString();
                t.vencto = vencto.AsDate();
                t.valor = valor.AsFloat();
                t.saldo = saldo.AsFloat();
                t.forma = forma.AsString();
                titulos.Next();
            }
            if (variosNomes)
                std::stable_sort(grupo.begin(), grupo.end(),
                                 [](const auto& a, const auto& b) { return a.vencto < b.vencto; });
        };
        const auto proximo = [&](reports::TContasVendedor::Titulo& t) {
            if (dados == grupo.size()) leGrupo();
            if (grupo.empty()) return false;
            t = std::move(grupo[dados++]);
            return true;
        };
        Relatorio->Rel(proximo, ajustes);
        if (!pf.Exporta(arquivo)) {
            // The printer that could not start this seller's report cannot start the next ones either.
            NaoGerado(arquivo);
            return;
        }
    }
}

} // namespace exchange
