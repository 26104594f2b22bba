/*
 * Builds the listings of the master registers and the selection screens that ask for their range,
 * order and kind. A screen turns its chosen kind into a form name and its inputs into a
 * CriteriosCadastro; DefinicaoCadastro finds that name in kCadastros, writes the query with a
 * bound code range, and lets the row's layout function fill in columns, blocks, groups or
 * sub-details. Gera then runs a TRel_Base over the finished definition. The screen for simple
 * registers takes its form from the global core::RelatorioEscolhido, which must be set before the
 * screen is built and stay unchanged until the report is generated.
 */
#include "RelCadastros.h"

#include "RelatorioGrafico.h"

#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include <stdexcept>

namespace reports {

namespace {

using Layout = void (*)(DefinicaoRelatorio&, const CriteriosCadastro&);

// Captions are read as UTF-8 because they carry accents, while field names are plain Latin-1. The
// mask stays empty here; callers that need one set it afterwards.
ColunaRelatorio col(const char* titulo, const char* campo, double esquerda, double largura) {
    return Coluna(QString::fromUtf8(titulo), QLatin1String(campo), {}, 0, esquerda, largura);
}

// A number followed by "%", right-aligned under its caption.
ColunaRelatorio percentual(const char* titulo, const char* campo, const char* mascara, double esquerda) {
    ColunaRelatorio c = col(titulo, campo, esquerda, 30);
    // The names are copied into QStrings and captured by value, because the text function runs
    // while the report prints, long after this call has returned.
    const QString nome = QLatin1String(campo), m = QLatin1String(mascara);
    c.mascara = m;
    c.texto = [nome, m](bde::Table& t) {
        // FormataNumero pads on the left up to the mask's length: a four-character number under
        // "##0.00" gets two blanks. Trimming drops them before the percent sign is added.
        return FormataNumero(m, t.FieldByName(nome).AsFloat()).trimmed() + QLatin1Char('%');
    };
    return c;
}

// A block of captions and values, three to a line.
void bloco(DefinicaoRelatorio& d, std::initializer_list<std::pair<const char*, const char*>> campos) {
    int i = 0;
    for (const auto& [rotulo, campo] : campos) {
        CampoBloco b;
        b.rotulo = QString::fromUtf8(rotulo);
        b.campo = QLatin1String(campo);
        // The position in the list alone decides the place in the block. The fifth entry (i = 4)
        // lands in the second column at 64 and, by integer division, on the second line at 4.5, so
        // inserting an entry shifts the ones after it.
        b.esquerda = (i % 3) * 64;
        b.topo = (i / 3) * 4.5;
        b.largura = 40;
        d.bloco.push_back(b);
        ++i;
    }
    // Adding 2 before dividing rounds a partly filled line up. The 20 customer fields give 22 / 3
    // = 7 lines, so the height is 7 * 4.5 + 3 = 34.5.
    d.alturaDetalhe = ((i + 2) / 3) * 4.5 + 3;
}

// Replaces a code in the block by the text its register holds for that code. The field is found by
// its caption, so this must run after bloco and with exactly the same caption; a caption that
// matches nothing changes nothing.
void lookupNoBloco(DefinicaoRelatorio& d, const char* rotulo, const QString& campo, const QString& tabela,
                   const QString& resultado) {
    for (CampoBloco& b : d.bloco)
        if (b.rotulo == QString::fromUtf8(rotulo)) b.texto = TextoPorCodigo(campo, tabela, resultado);
}

// Assigns the whole column list, so a layout that builds on it must call it first and add its own
// columns afterwards.
void codigoNome(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    d.colunas = {col("Código", "CODIGO", 0, 25), col("Nome", "NOME", 30, 120)};
}

void codigoDescricao(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    d.colunas = {col("Código", "CODIGO", 0, 25), col("Descrição", "DESCRICAO", 30, 150)};
}

// Shared by the supplier and carrier summaries and by the customer and salesperson layouts that
// extend it. It overwrites the columns, so those layouts call it before anything else.
void codigoNomeFoneFax(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    d.colunas = {col("Código", "CODIGO", 0, 20), col("Nome", "NOME", 22, 80), col("Fone", "FONE", 104, 42),
                 col("Fax", "FAX", 148, 42)};
}

void clientesSint(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    d.colunas = {col("Código", "CODIGO", 0, 18), col("Nome", "NOME", 19, 70), col("Fone", "FONE", 90, 30),
                 col("Contato", "CONTATO", 121, 34), col("Município", "CIDADE", 156, 34)};
}

void clientesAnal(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    bloco(d, {{"Código:", "CODIGO"},
              {"Nome", "NOME"},
              {"Fone", "FONE"},
              {"Fax", "FAX"},
              {"Endereço", "ENDERECO"},
              {"Bairro", "BAIRRO"},
              {"Cidade", "CIDADE"},
              {"UF", "UF"},
              {"Cx.Postal", "CX_POSTAL"},
              {"CEP", "CEP"},
              {"Contato", "CONTATO"},
              {"CGC", "CGC"},
              {"Inscr.Estadual", "INSCRICAO"},
              {"Data da Ficha", "DATA_FICHA"},
              {"Praça", "PRACA"},
              {"Identidade", "CI"},
              {"CPF", "CPF"},
              {"Título", "TIT_ELEITOR"},
              {"Atividade", "TIPO_ATIV"},
              {"Vendedor", "VENDEDOR"}});
    // The three lookups change only the text shown: the block fields keep their code fields, and
    // the captions used here must stay equal to those in the list above.
    lookupNoBloco(d, "Praça", QStringLiteral("PRACA"), QStringLiteral("ACADPRAC.DB"), QStringLiteral("NOME"));
    lookupNoBloco(d, "Atividade", QStringLiteral("TIPO_ATIV"), QStringLiteral("ACADATIV.DB"),
                  QStringLiteral("DESCRICAO"));
    lookupNoBloco(d, "Vendedor", QStringLiteral("VENDEDOR"), QStringLiteral("ACADVEND.DB"),
                  QStringLiteral("NOME"));
}

// A group header: the caption, the code and the name read from the code's register.
GrupoRelatorio grupoCom(const QString& campo, const QString& rotulo, const QString& tabela,
                        const QString& resultado) {
    GrupoRelatorio g = Grupo(campo, {}, {});
    // The group serves as a heading only, so its footer is turned off.
    g.rodape = false;
    // The lookup is made once, outside the header function, and captured by value so that the same
    // one serves all the headers of the report.
    auto nome = TextoPorCodigo(campo, tabela, resultado);
    g.cabecalho = [campo, rotulo, nome](bde::Table& t) {
        return rotulo + QLatin1Char(' ') + t.FieldByName(campo).AsString() + QStringLiteral("  ") + nome(t);
    };
    return g;
}

void clientesVend(DefinicaoRelatorio& d, const CriteriosCadastro& c) {
    codigoNomeFoneFax(d, c);
    // The group relies on the sort order: both orders of this form in kCadastros start with
    // vendedor, which keeps a salesperson's customers together. Without that prefix the same
    // heading could come up several times.
    d.grupos = {grupoCom(QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"),
                         QStringLiteral("ACADVEND.DB"), QStringLiteral("NOME"))};
}

void clientesAtividade(DefinicaoRelatorio& d, const CriteriosCadastro& c) {
    codigoNomeFoneFax(d, c);
    // As with the salesperson listing, both orders in kCadastros start with the group's field,
    // tipo_ativ, so that the customers of one activity follow each other.
    d.grupos = {grupoCom(QStringLiteral("TIPO_ATIV"), QStringLiteral("Atividade"),
                         QStringLiteral("ACADATIV.DB"), QStringLiteral("DESCRICAO"))};
}

void clientesCidade(DefinicaoRelatorio& d, const CriteriosCadastro& c) {
    codigoNomeFoneFax(d, c);
    // The town narrows the listing through the filter, not through the query, which still selects
    // by code range. A name such as D'Oeste becomes CIDADE='D''Oeste'; without the doubling its
    // quote would end the value early.
    d.tituloBanda = QStringLiteral("Cidade: ") + c.cidade;
    // The town matches whole: a quoted value of the filter, a quote inside doubled.
    d.filtro = QStringLiteral("CIDADE='") +
               QString(c.cidade).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

void clientesSim(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    d.colunas = {col("Código", "CODIGO", 0, 18), col("Nome", "NOME", 19, 70),
                 col("Inscrição Estadual", "INSCRICAO", 90, 34), col("CPF", "CPF", 125, 30),
                 col("Cidade", "CIDADE", 156, 34)};
}

void fornecAnal(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    bloco(d, {{"Código", "CODIGO"},
              {"Nome", "NOME"},
              {"Razão", "RAZAO_SOCIAL"},
              {"Endereço", "ENDERECO"},
              {"Bairro", "BAIRRO"},
              {"Cidade", "CIDADE"},
              {"UF", "UF"},
              {"CEP", "CEP"},
              {"Cx.Postal", "CX_POSTAL"},
              {"CGC", "CGC"},
              {"Inscr.Estadual", "INSCRICAO"},
              {"Fone", "FONE"},
              {"Fax", "FAX"},
              {"Represen", "REPRESENTANTE"}});
}

void vendedSint(DefinicaoRelatorio& d, const CriteriosCadastro& c) {
    codigoNomeFoneFax(d, c);
    for (ColunaRelatorio& k : d.colunas)
        k.largura = std::min(k.largura, 36.0);
    d.colunas.push_back(percentual("Comissão", "COMISSAO", "##0.00", 160));
}

void vendedAnal(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    bloco(d, {{"Código", "CODIGO"},
              {"Nome", "NOME"},
              {"Endereço", "ENDERECO"},
              {"Bairro", "BAIRRO"},
              {"Cidade", "CIDADE"},
              {"UF", "UF"},
              {"CEP", "CEP"},
              {"CPF", "CPF"},
              {"CGC", "CGC"},
              {"Fone", "FONE"},
              {"Fax", "FAX"},
              {"Comissão", "COMISSAO"}});
    // Relies on Comissão being the last entry of the block. A field added after it would receive
    // the percent text in its place, so new fields belong before it.
    d.bloco.back().texto = [](bde::Table& t) {
        return FormataNumero(QStringLiteral("##0.00"), t.FieldByName(QStringLiteral("COMISSAO")).AsFloat())
                   .trimmed() +
               QLatin1Char('%');
    };
}

void transpAnal(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    bloco(d, {{"Código", "CODIGO"},
              {"Nome", "NOME"},
              {"Endereço", "ENDERECO"},
              {"Bairro", "BAIRRO"},
              {"Cidade", "CIDADE"},
              {"UF", "UF"},
              {"CEP", "CEP"},
              {"CPF", "CPF"},
              {"CGC", "CGC"},
              {"Inscricão", "INSCRICAO"},
              {"Fone", "FONE"},
              {"Fax", "FAX"}});
}

void codFiscais(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    d.colunas = {col("Código", "CODIGO", 0, 16),        col("Descrição", "DESCRICAO", 17, 70),
                 col("Controle", "CONTROLE", 88, 18),   col("Calc.ICMs", "CALC_ICMS", 107, 20),
                 col("Calc.IPI", "CALC_IPI", 128, 20),  col("Calc.Funrural", "CALC_FUNR", 149, 20),
                 col("Manifesto", "FORA_ESTB", 170, 20)};
    // Centres the columns from the fourth on, Calc.ICMs to Manifesto. The start is a position, so
    // a column inserted among the first three moves the boundary.
    for (size_t i = 3; i < d.colunas.size(); ++i)
        d.colunas[i].alinhamento = Qt::AlignHCenter;
}

void fpagto(DefinicaoRelatorio& d, const CriteriosCadastro& c) {
    codigoNome(d, c);
    // The name column runs from 30 for a width of 120, so it ends at 150, exactly where the
    // percentage starts.
    d.colunas.push_back(percentual("Percentual Acréscimo", "INDICE_R", "##0.000", 150));
}

void opBanc(DefinicaoRelatorio& d, const CriteriosCadastro& c) {
    codigoDescricao(d, c);
    // The shared layout gives the description a width of 150, up to 180. Cutting it to 110 ends it
    // at 140 and clears the space for the operation column at 150. This must come before the
    // push_back, while back() is still the description.
    d.colunas.back().largura = 110;
    d.colunas.push_back(col("Operação", "DEBI_CRED", 150, 30));
}

void padroniz(DefinicaoRelatorio& d, const CriteriosCadastro& c) {
    codigoNome(d, c);
    // Under each standard list come its items: the rows of PADRITEM.DB whose CODIGO equals the
    // CODIGO of the master row.
    SubDetalheRelatorio itens;
    itens.tabela = QStringLiteral("PADRITEM.DB");
    itens.campoDetalhe = QStringLiteral("CODIGO");
    itens.campoMestre = QStringLiteral("CODIGO");
    itens.colunas = {col("Produto ", "PRODUTO", 10, 40), col("- ", "NOM_PROD", 52, 90),
                     Coluna(QStringLiteral("Quantidade "), QStringLiteral("QUANTIDADE"),
                            QStringLiteral("##,###,##0.000"), 0, 145, 45)};
    d.subDetalhes = {itens};
    d.semConfigurar = true; // straight to the preview
}

void ctaCorrente(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    d.colunas = {col("Agência", "AGENCIA", 0, 20), col("Cta.Corrente", "CTA_CORR", 25, 40),
                 col("Correntista", "NOME_COR", 70, 110)};
    d.colunas[0].alinhamento = Qt::AlignRight;
    // The heading is built here and not by grupoCom because the bank's name comes before its code:
    // "Banco: name - code". Rows of one bank stay together because this form's only order is
    // banco.
    GrupoRelatorio g = Grupo(QStringLiteral("BANCO"), {}, {});
    g.rodape = false;
    auto nome =
        TextoPorCodigo(QStringLiteral("BANCO"), QStringLiteral("ACADBANC.DB"), QStringLiteral("NOME"));
    g.cabecalho = [nome](bde::Table& t) {
        return QStringLiteral("Banco: ") + nome(t) + QStringLiteral(" - ") +
               t.FieldByName(QStringLiteral("BANCO")).AsString();
    };
    d.grupos = {g};
}

// The account code starts further right the deeper its level (d.dd.ddd): 4, 30 or 60.
double recuoConta(const QString& codigo) {
    // Works on fixed character positions, dots included: 1.00.000 gives 4, 1.02.000 gives 30 and
    // 1.02.003 gives 60. A code with only one of the two parts filled, such as 1.00.005, also
    // gives 30. A code too short to have these parts compares unequal to the zeros and is treated
    // as the deepest level.
    const bool nivel3 = codigo.mid(5, 3) != QLatin1String("000");
    const bool nivel2 = codigo.mid(2, 2) != QLatin1String("00");
    if (nivel3 && nivel2) return 60;
    if (!nivel3 && !nivel2) return 4;
    return 30;
}

void planoCta(DefinicaoRelatorio& d, const CriteriosCadastro&) {
    d.colunas = {col("Código", "CODIGO", 4, 25), col("Nome", "NOME", 90, 60),
                 col("Operação", "DEB_CRE", 155, 30)};
    // The indent depends on the row, so it cannot be a fixed column position. The hook sets a
    // handler that moves the code's control before each detail band prints, from the query's
    // current row.
    d.ajustaGrafico = [](TRel_Base& rel) {
        // The control is looked up by name and used without a check, so the detail band must
        // already hold a "Campo0" when the hook runs.
        report::TQRControl* codigo = rel.Datalhes->Control(QStringLiteral("Campo0"));
        bde::Query* q = rel.Query;
        // The handler keeps plain pointers to the report's query and control, so it is valid only
        // as long as that report exists.
        rel.Datalhes->BeforePrint = [q, codigo](report::TQRBand&, bool&) {
            codigo->Left = recuoConta(q->FieldByName(QStringLiteral("CODIGO")).AsString());
        };
    };
}

// The word shown for the second order in the selection lines. It is chosen per register, apart
// from the column sorted by: the plan of accounts sorts by nome but shows "Descricao".
enum class Legenda { Nome, Descricao, DescricaoSemAcento };

// One row describes one listing. The table and order texts go straight into the SQL, so they must
// be constants of the program and never user input.
struct Cadastro {
    // The key of the row, compared with case: "TRel_Transp_anal" is found only with its lower-case
    // "anal".
    const char* formulario;
    const char* tabela;
    // Column list for ORDER BY. A grouped layout needs its group field first here and in ordem1.
    const char* ordem0;
    const char* ordem1; // empty: one order only
    Legenda legenda;
    const char* titulo;
    // Fills in what the columns or blocks of this listing need, after the common part of the
    // definition has been set.
    Layout layout;
};

// To add a listing, add a row with a layout and name its form in a screen or in kSimples. Names
// should be unique, because the search goes through the whole table and keeps the last match.
const Cadastro kCadastros[] = {
    {"TRel_Clientes_Sint", "ACADCLIE", "codigo", "nome", Legenda::Nome, "Relatório de Clientes (Sintético)",
     clientesSint},
    {"TRel_Clientes_Anal", "ACADCLIE", "codigo", "nome", Legenda::Nome, "Relatório de Clientes (Analítico)",
     clientesAnal},
    {"TRel_Clientes_Vend", "ACADCLIE", "vendedor,codigo", "vendedor,nome", Legenda::Nome,
     "Relatório de Clientes (Vendedor)", clientesVend},
    {"TRel_Clientes_Atividade", "ACADCLIE", "tipo_ativ,codigo", "tipo_ativ,nome", Legenda::Nome,
     "Relatório de Clientes (Tipo de Atividade)", clientesAtividade},
    {"TRel_Clientes_Cidade", "ACADCLIE", "vendedor,codigo", "vendedor,nome", Legenda::Nome,
     "Relatório de Clientes (Cidade)", clientesCidade},
    {"TRel_Clientes_Sim", "ACADCLIE", "codigo", "nome", Legenda::Nome,
     "Relatório de Clientes (CPF/Inscrição Estadual)", clientesSim},
    {"TRel_Fornec_Sint", "ACADFORN", "codigo", "nome", Legenda::Nome, "Relatório de Fornecedores (Sintético)",
     codigoNomeFoneFax},
    {"TRel_Fornec_Anal", "ACADFORN", "codigo", "nome", Legenda::Nome, "Relatório de Fornecedores (Analítico)",
     fornecAnal},
    {"TRel_Vended_Sint", "ACADVEND", "codigo", "nome", Legenda::Nome, "Relatório de Vendedores (Sintético)",
     vendedSint},
    {"TRel_Vended_Anal", "ACADVEND", "codigo", "nome", Legenda::Nome, "Relatório de Vendedores (Analítico)",
     vendedAnal},
    {"TRel_Transp_Sint", "ACADTRAN", "codigo", "nome", Legenda::Nome,
     "Relatório de Transportadores (Sintético)", codigoNomeFoneFax},
    {"TRel_Transp_anal", "ACADTRAN", "codigo", "nome", Legenda::Nome,
     "Relatório de Trasportadores (Analítico)", transpAnal},
    {"TRel_GrupoProd", "ACADGPRD", "codigo", "descricao", Legenda::Descricao, "Cadastro de Grupo de Produtos",
     codigoDescricao},
    {"TRel_Pracas", "ACADPRAC", "codigo", "nome", Legenda::Nome, "Cadastro de Praças de Clientes",
     codigoNome},
    {"TRel_CodFiscais", "ACADCFOP", "codigo", "Descricao", Legenda::Nome, "Cadastro de Códigos Fiscais",
     codFiscais},
    {"TRel_SitTrib", "ACADSITT", "codigo", "descricao", Legenda::Descricao,
     "Cadastro de Situações Tributárias", codigoDescricao},
    {"TRel_FPagto", "ACADFPGT", "codigo", "nome", Legenda::Nome, "Cadastro de Formas de Pagamento", fpagto},
    {"TRel_Histor", "ACADHIST", "codigo", "Descricao", Legenda::DescricaoSemAcento, "Cadastro de Históricos",
     codigoDescricao},
    {"TRel_Observ", "ACADOBSR", "codigo", "Descricao", Legenda::DescricaoSemAcento, "Cadastro de Observações",
     codigoDescricao},
    {"TRel_OpBanc", "ACADOPBC", "codigo", "Descricao", Legenda::DescricaoSemAcento,
     "Cadastro de Operações / Bancos", opBanc},
    {"TRel_TpAtivid", "ACADATIV", "codigo", "Descricao", Legenda::DescricaoSemAcento,
     "Cadastro de Tipos de Atividades", codigoDescricao},
    {"TRel_Bancos", "ACADBANC", "codigo", "nome", Legenda::Nome, "Cadastro de Bancos", codigoNome},
    {"TRel_Padroniz", "ACADPADR", "codigo", "nome", Legenda::Nome, "Cadastro de Padronizados", padroniz},
    {"TRel_TpMoedas", "TPMOEDAS", "codigo", "nome", Legenda::Nome, "Cadastro de Tipos de Moedas", codigoNome},
    {"TRel_CtaCorrente", "ACADCTAC", "banco", "", Legenda::Nome, "Cadastro de Contas Corrente", ctaCorrente},
    {"TRel_PlanoCta", "PLANOCTA", "codigo", "nome", Legenda::DescricaoSemAcento,
     "Cadastro do Plano de Contas", planoCta},
};

QString legenda(Legenda l, int ordem) {
    // The first order shows "Código" for all registers, whatever the row's caption kind is.
    if (ordem == 0) return QStringLiteral("Código");
    switch (l) {
    case Legenda::Descricao:
        return QStringLiteral("Descrição");
    case Legenda::DescricaoSemAcento:
        return QStringLiteral("Descricao");
    case Legenda::Nome:
        // Leaves the switch for the shared return below, which also gives the function a result on
        // every path.
        break;
    }
    return QStringLiteral("Nome");
}

// The simple registers of the shared screen, by their RelatorioEscolhido key.
struct Simples {
    // Compared with case against core::RelatorioEscolhido. It cannot be derived from the form
    // name: "TpAtividade" goes with "TRel_TpAtivid".
    const char* chave;
    const char* caption;
    const char* rotulo;
    bool descricao; // order items "Código", "Descrição" (else "Código", "Nome")
    // Must name a row of kCadastros, otherwise DefinicaoCadastro throws when the report is asked
    // for.
    const char* formulario;
};

const Simples kSimples[] = {
    {"GrupoProds", "Relatório Cadastro Grupo de Produtos", "Grupo de Produtos", true, "TRel_GrupoProd"},
    {"Pracas", "Relatório Cadastro Praças de Clientes", "Praças", false, "TRel_Pracas"},
    {"SitTrib", "Relatório Cadastro Situações Tributárias", "Sit.Tributária", true, "TRel_SitTrib"},
    {"FPagto", "Relatório Cadastro Formas de Pagamento", "Forma Pagamento", false, "TRel_FPagto"},
    {"Histor", "Relatório Cadastro de Históricos", "Histórico", true, "TRel_Histor"},
    {"Observ", "Relatório Cadastro de Observações", "Observação", true, "TRel_Observ"},
    {"Bancos", "Relatório Cadastro de Bancos", "Bancos", false, "TRel_Bancos"},
    {"OpBanc", "Relatório Cadastro Operações / Bancos", "Operação", true, "TRel_OpBanc"},
    {"Padroniz", "Relatório Cadastro de Padronizados", "Padronizado", false, "TRel_Padroniz"},
    {"TpMoedas", "Relatório Cadastro Tipos de Moedas", "Tipo de Moeda", false, "TRel_TpMoedas"},
    {"TpAtividade", "Relatório Cadastro Tipos de Atividades", "Tipo de Atividade", true, "TRel_TpAtivid"},
    {"CtaCorrente", "Relatório de Contas Correntes", "Banco", false, "TRel_CtaCorrente"},
};

// The pointer leads into the constant table, so it stays valid for the whole run and is not to be
// freed. An unknown key gives null.
const Simples* simples(const QString& chave) {
    for (const Simples& s : kSimples)
        if (chave == QLatin1String(s.chave)) return &s;
    return nullptr;
}

} // namespace

QString FormularioSimples(const QString& chave) {
    const Simples* s = simples(chave);
    // An unknown key gives an empty name, which Gera takes as nothing to print.
    return s ? QLatin1String(s->formulario) : QString();
}

// The common part comes first: switches, query, bound range and selection lines. The register's
// own layout is applied at the end. An unknown form name raises std::out_of_range instead of
// giving an empty report.
DefinicaoRelatorio DefinicaoCadastro(const QString& formulario, const CriteriosCadastro& c) {
    const Cadastro* cad = nullptr;
    for (const Cadastro& k : kCadastros)
        if (formulario == QLatin1String(k.formulario)) cad = &k;
    if (!cad) throw std::out_of_range("relatório de cadastro desconhecido");
    DefinicaoRelatorio d;
    d.titulo = QString::fromUtf8(cad->titulo);
    // The listings cover codes and not dates or amounts, so the period, the currency filter and
    // the grand total are switched off.
    d.periodo = false;
    d.filtroMoeda = false;
    d.totalGeral = false;
    d.nomesCadastro = true;
    // A register with an empty second order uses the first one whatever the screen says; otherwise
    // ORDER BY would be left without a column.
    const int ordem = *cad->ordem1 ? c.ordem : 0;
    const QString campoFaixa =
        formulario == QLatin1String("TRel_CtaCorrente") ? QStringLiteral("Banco") : QStringLiteral("codigo");
    // Only names from the constant table are placed in the text; the limits are bound. For
    // TRel_Pracas in its second order this gives SELECT * FROM ACADPRAC WHERE codigo>=:codigoI AND
    // codigo<=:codigoF ORDER BY nome. Both limits are included, and an order other than 1 falls
    // back to ordem0.
    d.sql = QStringLiteral("SELECT * FROM %1 WHERE %2>=:codigoI AND %2<=:codigoF ORDER BY %3")
                .arg(QLatin1String(cad->tabela), campoFaixa,
                     QLatin1String(ordem == 1 ? cad->ordem1 : cad->ordem0));
    // Shows the codes as the screen gave them, while the bound values below are cut to the length
    // each register needs.
    const QString range = c.codigoI + QStringLiteral(" a ") + c.codigoF;
    const QString ordemTexto = legenda(cad->legenda, ordem);
    if (formulario == QLatin1String("TRel_CtaCorrente")) {
        // The three-digit bank code: characters 4 to 6 of each six-character code.
        d.parametros = {{QStringLiteral("codigoI"), c.codigoI.mid(3, 3)},
                        {QStringLiteral("codigoF"), c.codigoF.mid(3, 3)}};
        d.selecao = {{QStringLiteral("Banco"), range}, {QStringLiteral("Ordem"), QStringLiteral("Banco")}};
    } else if (formulario == QLatin1String("TRel_PlanoCta")) {
        // Eight characters hold a whole account code with its dots, as in 1.02.003; the six used
        // for the other registers would cut off its last two digits.
        d.parametros = {{QStringLiteral("codigoI"), c.codigoI.left(8)},
                        {QStringLiteral("codigoF"), c.codigoF.left(8)}};
        // The range is split over two entries, the second without a caption, so the final account
        // goes in an entry of its own.
        d.selecao = {{QStringLiteral("Código"), c.codigoI + QStringLiteral(" a ")},
                     {QString(), c.codigoF},
                     {QStringLiteral("Ordem"), ordemTexto}};
    } else {
        // The general case keeps six characters, which also fits a fiscal code with its dots, such
        // as 5.10.2.
        d.parametros = {{QStringLiteral("codigoI"), c.codigoI.left(6)},
                        {QStringLiteral("codigoF"), c.codigoF.left(6)}};
        d.selecao = {{QStringLiteral("Código"), range}, {QStringLiteral("Ordem"), ordemTexto}};
        if (formulario == QLatin1String("TRel_Clientes_Cidade"))
            d.selecao = {{QStringLiteral("Código"), range}, {}, {QStringLiteral("Ordem"), ordemTexto}};
    }
    // Runs last, so a layout can add to or override what was set above, as the town listing does
    // with its filter and banner.
    cad->layout(d, c);
    return d;
}

// ---- screens

TSelR_Cadastro::TSelR_Cadastro(QWidget* owner, const QString& titulo, const QString& chaveTela)
    : TSelR_Base(owner, titulo, EstiloFaixa::Cadastro, chaveTela) {
    SetPeriodo(false);
    RadioGroup2->hide();
    // The default orders. Screens whose second order has another name call SetOrdens again; the
    // position matters, since index 0 selects ordem0 and index 1 ordem1.
    SetOrdens({QStringLiteral("Código"), QStringLiteral("Nome")});
    // The order combo beside its caption, where the base screen put it.
    int pos = Layout()->indexOf(ComboBox1);
    // The position was read before the combo is taken out, so the new row with caption and combo
    // lands in the same place.
    Layout()->removeWidget(ComboBox1);
    InsereLinha(pos, {new QLabel(QStringLiteral("Ordem"), this), ComboBox1});
    // No kinds by default. With nothing selected, Gera falls back to kind 0, so a screen with a
    // single form needs no radio items.
    SetTiposRelatorio({});
    SetFaixaAoEntrar(true);
}

void TSelR_Cadastro::FaixaMascarada(const QString& rotulo, const QString& mascara,
                                    std::pair<const char*, const char*> nomes,
                                    std::pair<QString, QString> textos, vcl::TMaskEdit*& inicial,
                                    vcl::TMaskEdit*& final_) {
    // Makes one masked edit, owned by the screen as its parent. The object name is a parameter
    // because the screens name their edits differently.
    auto edit = [&](const char* nome, const QString& texto) {
        auto* e = new vcl::TMaskEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->SetEditMask(mascara);
        e->SetText(texto);
        return e;
    };
    // The references are the subclass's own members. Its Criterios reads them without a check, so
    // the subclass must call this in its constructor.
    inicial = edit(nomes.first, textos.first);
    final_ = edit(nomes.second, textos.second);
    int pos = 0;
    InsereLinha(pos, {new QLabel(rotulo, this), inicial, new QLabel(QStringLiteral("a"), this), final_});
    // The keyboard goes from the initial to the final code and then to the order, past the plain
    // range edits of the base screen.
    QWidget::setTabOrder(inicial, final_);
    QWidget::setTabOrder(final_, ComboBox1);
}

void TSelR_Cadastro::FormActivate() {
    TSelR_Base::FormActivate();
    // Hidden after the base's activation, so that this has the last word on the box.
    GroupBox1->hide(); // the listings have no currency box
}

// The inputs common to the listings. Screens with a town or masked codes start from this result
// and replace or add only their own fields, so the order is read in one place.
CriteriosCadastro TSelR_Cadastro::Criterios() const {
    CriteriosCadastro c;
    c.codigoI = CodigoI();
    c.codigoF = CodigoF();
    // A combo without a selection answers -1, which is raised to 0, the first order.
    c.ordem = std::max(0, ComboBox1->currentIndex());
    return c;
}

QString TSelR_Cadastro::Formulario(int tipo) const {
    // value() gives an empty name for a kind outside the list, where plain indexing would be
    // invalid.
    return m_formularios.value(tipo);
}

DefinicaoRelatorio TSelR_Cadastro::Definicao(int tipo, int) const {
    return DefinicaoCadastro(Formulario(tipo), Criterios());
}

void TSelR_Cadastro::Gera() {
    // Without a selected kind the index is negative; 0 then picks the first form.
    const int tipo = std::max(0, RadioGroup1->ItemIndex());
    const QString formulario = Formulario(tipo);
    // An empty name stops here quietly, before DefinicaoCadastro would throw for it.
    if (formulario.isEmpty()) return;
    // The report lives on the stack, so it and its query last only until Executa returns.
    TRel_Base rel(this, DefinicaoCadastro(formulario, Criterios()));
    rel.setObjectName(formulario);
    rel.Executa();
}

TSelR_Clientes::TSelR_Clientes(QWidget* owner)
    : TSelR_Cadastro(owner, QStringLiteral("Relatório Cadastro de Clientes"), QStringLiteral("RELATORIO")) {
    setObjectName(QStringLiteral("TSelR_Clientes"));
    SetFaixa(QStringLiteral("Cliente"), QStringLiteral("TConsClientes1"));
    Edit_CidadeI = new QLineEdit(this);
    Edit_CidadeI->setObjectName(QStringLiteral("Edit_CidadeI"));
    Edit_CidadeI->setMaxLength(35);
    // Caption and edit share a container widget so that they enter the screen's layout as one row.
    auto* cidade = new QWidget(this);
    auto* h = new QHBoxLayout(cidade);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Cidade"), cidade));
    Edit_CidadeI->setParent(cidade);
    h->addWidget(Edit_CidadeI, 1);
    // The index is that of the combo's parent and not of the combo itself, which places the town
    // just before the row holding the order.
    Layout()->insertWidget(Layout()->indexOf(ComboBox1->parentWidget()), cidade);
    // The tab order is set by hand to follow the rows: final code, town, order. Otherwise it would
    // follow the order in which the widgets were made, with the town last.
    QWidget::setTabOrder(Edit_codigoF, Edit_CidadeI);
    QWidget::setTabOrder(Edit_CidadeI, ComboBox1);
    RadioGroup1->SetItems({QStringLiteral("Sintético"), QStringLiteral("Analítico"),
                           QStringLiteral("Vendedor"), QStringLiteral("Tipo de Atividade"),
                           QStringLiteral("Cidade"), QStringLiteral("CPF/Inscrição")},
                          2);
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->show();
    // Parallel to the radio items above: item 4, "Cidade", opens TRel_Clientes_Cidade. A change to
    // one list needs the same change at the same position in the other.
    m_formularios = {QStringLiteral("TRel_Clientes_Sint"),   QStringLiteral("TRel_Clientes_Anal"),
                     QStringLiteral("TRel_Clientes_Vend"),   QStringLiteral("TRel_Clientes_Atividade"),
                     QStringLiteral("TRel_Clientes_Cidade"), QStringLiteral("TRel_Clientes_Sim")};
}

CriteriosCadastro TSelR_Clientes::Criterios() const {
    CriteriosCadastro c = TSelR_Cadastro::Criterios();
    // Passed on for all six kinds, but only the town layout reads it.
    c.cidade = Edit_CidadeI->text();
    return c;
}

namespace {

// The synthetic and analytic kinds of a party register.
void duasFormas(TSelR_Cadastro& tela, QStringList& formularios, const QString& rotulo, const char* sint,
                const char* anal) {
    tela.SetFaixa(rotulo);
    // Kinds and form names are set together so that their positions agree: 0 is the summary and 1
    // the detailed listing.
    tela.SetTiposRelatorio({QStringLiteral("Sintético"), QStringLiteral("Analítico")});
    formularios = {QLatin1String(sint), QLatin1String(anal)};
}

} // namespace

TSelR_Fornec::TSelR_Fornec(QWidget* owner)
    : TSelR_Cadastro(owner, QStringLiteral("Relatório Cadastro de Fornecedores")) {
    setObjectName(QStringLiteral("TSelR_Fornec"));
    duasFormas(*this, m_formularios, QStringLiteral("Fornecedor"), "TRel_Fornec_Sint", "TRel_Fornec_Anal");
}

TSelR_Vendedores::TSelR_Vendedores(QWidget* owner)
    : TSelR_Cadastro(owner, QStringLiteral("Relatório Cadastro de Vendedores")) {
    setObjectName(QStringLiteral("TSelR_Vendedores"));
    duasFormas(*this, m_formularios, QStringLiteral("Vendedor"), "TRel_Vended_Sint", "TRel_Vended_Anal");
}

TSelR_Transp::TSelR_Transp(QWidget* owner)
    : TSelR_Cadastro(owner, QStringLiteral("Relatório Cadastro de Transportadoras")) {
    setObjectName(QStringLiteral("TSelR_Transp"));
    duasFormas(*this, m_formularios, QStringLiteral("Transportador"), "TRel_Transp_Sint", "TRel_Transp_anal");
}

TSelR_Simples::TSelR_Simples(QWidget* owner) : TSelR_Cadastro(owner, QString()) {
    setObjectName(QStringLiteral("TSelR_Simples"));
    // Label1 is a second name for the base's range label and not a new widget, so a change through
    // either pointer shows in both.
    Label1 = LblFaixa;
    Label1->setObjectName(QStringLiteral("Label1"));
    // Drops the orders set by the base constructor. With an unknown key the combo stays empty, and
    // Criterios then reports order 0.
    ComboBox1->clear();
    if (const Simples* s = simples(core::RelatorioEscolhido)) {
        SetCaption(QString::fromUtf8(s->caption));
        SetFaixa(QString::fromUtf8(s->rotulo));
        // Accounts are listed by bank only, matching the empty second order of their row in
        // kCadastros, so a single item is offered.
        if (core::RelatorioEscolhido == QLatin1String("CtaCorrente"))
            SetOrdens({QStringLiteral("Banco")});
        else
            SetOrdens({QStringLiteral("Código"),
                       s->descricao ? QStringLiteral("Descrição") : QStringLiteral("Nome")});
    }
}

QString TSelR_Simples::Formulario(int) const {
    // The kind is ignored. The global key is read again here and not remembered from the
    // constructor, so changing it while the screen is open would change the report but not the
    // captions.
    return FormularioSimples(core::RelatorioEscolhido);
}

TSelR_CFOP::TSelR_CFOP(QWidget* owner)
    : TSelR_Cadastro(owner, QStringLiteral("Relatório Cadastro de Códigos Fiscais")) {
    setObjectName(QStringLiteral("TSelR_CFOP"));
    SetOrdens({QStringLiteral("Código"), QStringLiteral("Descrição")});
    // The base constructor turned this on; it goes off here because the range comes from the
    // masked edits instead of the plain ones.
    SetFaixaAoEntrar(false);
    // The 1 in the mask keeps the dots in the edit's text, so a full code such as 5.10.2 is six
    // characters long, the length Criterios takes.
    FaixaMascarada(QStringLiteral("Códigos Fiscais"), QStringLiteral("9.99.9;1;_"), {"MEdit_I", "MEdit_F"},
                   {QString(), QString()}, MEdit_I, MEdit_F);
    m_formularios = {QStringLiteral("TRel_CodFiscais")};
    OnExit(MEdit_F, [this] {
        // A text comparison is enough because both codes share one mask and their digits line up.
        // Equal codes pass and list a single code; only a greater initial code is refused, and the
        // focus returns to it.
        if (MEdit_I->Text() > MEdit_F->Text()) {
            Aviso(QStringLiteral("Código Inicial deve ser Menor que Código Final"));
            MEdit_I->setFocus();
        }
    });
}

CriteriosCadastro TSelR_CFOP::Criterios() const {
    CriteriosCadastro c = TSelR_Cadastro::Criterios();
    // Replaces the codes read by the base version, which come from the plain range; the order is
    // kept.
    c.codigoI = MEdit_I->Text().left(6);
    c.codigoF = MEdit_F->Text().left(6);
    return c;
}

TSelR_PlanoCta::TSelR_PlanoCta(QWidget* owner)
    : TSelR_Cadastro(owner, QStringLiteral("Relatório Cadastro do Plano de Contas")) {
    setObjectName(QStringLiteral("TSelR_PlanoCta"));
    SetOrdens({QStringLiteral("Código"), QStringLiteral("Descrição")});
    SetFaixaAoEntrar(false);
    // The plain range edits give way to the masked account edits of the same names.
    Edit_CodigoI->setObjectName(QStringLiteral("Edit_CodigoI_Texto"));
    Edit_codigoF->setObjectName(QStringLiteral("Edit_codigoF_Texto"));
    // The preset limits run from the lowest to the highest code the mask allows, so leaving them
    // untouched lists the whole plan.
    FaixaMascarada(QStringLiteral("Contas"), QStringLiteral("9.99.999;1;_"), {"Edit_CodigoI", "Edit_CodigoF"},
                   {QStringLiteral("0.00.000"), QStringLiteral("9.99.999")}, MEdit_CodigoI, MEdit_CodigoF);
    m_formularios = {QStringLiteral("TRel_PlanoCta")};
    OnExit(MEdit_CodigoI, [this] {
        // The mask leaves its dots in the text even when nothing is typed, so they are removed
        // before testing for blanks; a plain isEmpty would miss that case.
        if (QString(MEdit_CodigoI->Text()).remove(QLatin1Char('.')).trimmed().isEmpty()) {
            Aviso(QStringLiteral("Codigo Incial não pode estar em Branco"));
            MEdit_CodigoI->setFocus();
        }
    });
    OnExit(MEdit_CodigoF, [this] {
        // Compared as text, which works because the masks are alike: 1.02.003 comes before
        // 1.10.000. Equal accounts are accepted, and here the focus returns to the final account.
        if (MEdit_CodigoF->Text() < MEdit_CodigoI->Text()) {
            Aviso(QStringLiteral("Codigo Final deve ser maior ou igual ao Inicial"));
            MEdit_CodigoF->setFocus();
        }
    });
}

CriteriosCadastro TSelR_PlanoCta::Criterios() const {
    CriteriosCadastro c = TSelR_Cadastro::Criterios();
    // Eight characters are the full width of the mask, dots included. DefinicaoCadastro cuts to
    // the same length, so the account arrives there whole.
    c.codigoI = MEdit_CodigoI->Text().left(8);
    c.codigoF = MEdit_CodigoF->Text().left(8);
    return c;
}

} // namespace reports
