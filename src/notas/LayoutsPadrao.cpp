/*
 * Holds the default field rows of the three layout kinds as constant arrays and hands out a copy
 * of the one asked for. Each row pairs a key and a caption with a source table and field, a
 * one-letter type and a starting line and column. Where the source table is empty, the field slot
 * carries a text instead, such as "Vendedor:" or "X". LinhasPadrao picks the array by the kind's
 * name and keeps its order; for a bloqueto it may also exchange one row by position, so the place
 * of that row in the array matters.
 */
#include "LayoutsPadrao.h"

#include <iterator>

namespace notas {

namespace {

// The nota rows, grouped by the first character of the key: 0 nota number, operation and the entry and exit
// marks; 1 recipient, dates and the issuer's tax numbers; 2 faturas; 3 items, discount and weights;
// 4 services; 5 tax totals; 6 transport and volumes; 7 observations and seller; 8 the nota number again;
// 9 the serial number. "3REFERENCI" and "9SERIE" stay unplaced (column 0) until the user places them.
const LinhaPadrao kNota[] = {
    {"0NRO_NOTA1", "Número da Nota 1", "VENDAS", "NRO_NOTA", "S", 20, 870},
    {"0NAT_OPER", "Natureza da Operação", "CFOP", "DESCRICAO", "S", 153, 19},
    {"0CFOP", "Código Fiscal", "VENDAS", "CFOP", "S", 153, 355},
    {"1RAZAO", "Nome Cliente/Razão Social", "VENDAS", "NOME_CLI", "S", 223, 19},
    {"1CGC_CPF", "CGC ou CPF do Cliente", "CLIENTE", "CGC", "S", 223, 630},
    {"1EMISSAO", "Data de Emissão", "VENDAS", "DT_EMISS", "D", 223, 870},
    {"1ENDERECO", "Endereço do Cliente", "CLIENTE", "ENDERECO", "S", 270, 19},
    {"1BAIRRO", "Bairro do Cliente", "CLIENTE", "BAIRRO", "S", 270, 500},
    {"1CEP", "CEP do Cliente", "CLIENTE", "CEP", "S", 270, 730},
    {"1DT_SAIDA", "Data da Saída/Entrada", "VENDAS", "DT_SAIDA", "D", 270, 870},
    {"1CIDADE", "Cidade do Cliente", "CLIENTE", "CIDADE", "S", 320, 19},
    {"1FONE", "Número Fone/Fax do Cliente", "CLIENTE", "FONE", "S", 320, 420},
    {"1UF", "UF do Cliente", "CLIENTE", "UF", "S", 320, 570},
    {"1INSCR", "Inscrição Estadual do Cliente", "CLIENTE", "INSCRICAO", "S", 320, 640},
    {"1HORA", "Hora da Saída", "VENDAS", "HR_SAIDA", "S", 320, 870},
    {"8NRO_NOTA2", "Número da Nota 2", "VENDAS", "NRO_NOTA", "S", 1585, 870},
    {"3CODIGO", "Código do Produto", "ITEMS", "COD_PRODUTO", "S", 495, 1},
    {"3DESCRICAO", "Descrição do Produto", "PRODUTO", "NOME", "S", 495, 100},
    {"3REFERENCI", "Referência do Produto", "PRODUTO", "REFERENCIA", "S", 0, 0},
    {"3SITTRIB", "Situação Tributária", "ITEMS", "COD_SITTRIB", "S", 495, 450},
    {"3UNIDADE", "Unidade do Produto", "PRODUTO", "UNIDADE", "S", 495, 490},
    {"3QUANTIDAD", "Quantidade do Produto", "ITEMS", "QUANTIDADE", "F", 495, 500},
    {"3VLRUNIT", "Valor Unitário do Produto", "ITEMS", "VL_UNITARIO", "F", 495, 590},
    {"3VLRTOTALP", "Valor Total do Produto (items)", "ITEMS", "VL_TTPROD", "F", 495, 710},
    {"3ALIQICM", "Alíquota de ICMS", "ITEMS", "PERC_ICMS", "F", 495, 770},
    {"3ALIQIPI", "Alíquota de IPI", "ITEMS", "PERC_IPI", "F", 495, 805},
    {"3VLRIPI", "Valor do IPI", "ITEMS", "VL_IPI", "F", 495, 870},
    {"5BASEICM", "Base de Cálculo do ICMS", "VENDAS", "BASE_ICMS", "F", 1053, 70},
    {"5VLRICM", "Valor do ICMS", "VENDAS", "VL_ICM", "F", 1053, 265},
    {"5TOTPRODS", "Valor Total dos Produtos(Nota)", "VENDAS", "TOT_PROD", "F", 1053, 870},
    {"5VLRFRETE", "Valor do Frete", "VENDAS", "VL_FRETE", "F", 1105, 70},
    {"5VLRTIPI", "Valor Total do IPI", "VENDAS", "VL_IPI", "F", 1105, 660},
    {"5VLRTNOTA", "Valor Total da Nota", "VENDAS", "TOT_NOTA", "F", 1105, 870},
    {"6RAZAO_T", "Razão Social do Transportador", "TRANSP", "NOME", "S", 1166, 19},
    {"6FRETE_CTA", "Frete por Conta de ...", "VENDAS", "CTA_FRETE", "S", 1168, 578},
    {"6PLACA", "Placa do Veículo", "VENDAS", "PLACA", "S", 1166, 605},
    {"6UF_T1", "UF do Transportador 1", "TRANSP", "UF", "S", 1166, 700},
    {"6UF_T2", "UF do Transportador 2", "TRANSP", "UF", "S", 1220, 700},
    {"6CGC_CPF_T", "CGC/CPF do Transportador", "TRANSP", "CGC", "S", 1166, 780},
    {"6ENDERECOT", "Endereço do Transportador", "TRANSP", "ENDERECO", "S", 1220, 19},
    {"6CIDADE_T", "Cidade do Transportador", "TRANSP", "CIDADE", "S", 1220, 500},
    {"6INSCR_T", "Inscriçâo do Transportador", "TRANSP", "INSCRICAO", "S", 1220, 780},
    {"7OBSERV1", "Observação da Nota 1", "OBSERV", "DESCRICAO", "S", 1350, 19},
    {"7OBSERV2", "Observação da Nota 2", "VENDAS", "OBSERV2", "S", 1380, 19},
    {"0SAIDA_X", "Marcação Nota Saída", "", "X", "S", 40, 613},
    {"0ENTRA_X", "Marcação Nota Entrada", "", "X", "S", 33, 700},
    {"3CLAS_FISC", "Classificação Fiscal", "ITEMS", "CLAS_FISC", "S", 495, 415},
    {"7COD_VEND", "Código do Vendedor", "VENDAS", "VENDEDOR", "S", 1410, 100},
    {"7NOM_VEND", "Nome do Vendedor", "VENDED", "NOME", "S", 1410, 200},
    {"7LBL_VEND", "Ref.do Vendedor", "", "Vendedor:", "S", 1410, 19},
    {"3LBL_DESC", "Ref.do Desconto", "", "Descontos:", "S", 978, 70},
    {"3VL_DESC", "Valor dos Descontos", "VENDAS", "VL_DESC", "F", 978, 710},
    {"2DOCTO", "Faturamento-Documentos", "RECEBER", "DOCUMENTO", "S", 375, 19},
    {"2VENCTO", "Faturamento-Vencimento", "RECEBER", "VENCTO", "D", 375, 100},
    {"2FATVLR", "Faturamento-Valor", "RECEBER", "VALOR", "F", 375, 200},
    {"4DESCSERV", "Descrição do Serviço", "VENDAS", "SERVICO", "M", 920, 50},
    {"4ALIQISS", "Alíquota ISSQN", "PARAM", "ALIQ_ISS", "F", 375, 200},
    {"4VLRISS", "Valor do ISSQN", "VENDAS", "TOT_ISS", "F", 375, 200},
    {"4VLRSERV", "Valor do Serviço", "VENDAS", "TOT_SERV", "F", 375, 200},
    {"3PBRUTO", "Total Peso Bruto", "VENDAS", "TT_PBRUTO", "F", 375, 200},
    {"3PLIQUI", "Total Peso Líquido", "VENDAS", "TT_PLIQUI", "F", 375, 200},
    {"6NTQUANTID", "Quantidade de Volumes", "VENDAS", "NTQUANTID", "F", 375, 200},
    {"6NTESPECIE", "Espécie dos Volumes", "VENDAS", "NTESPECIE", "S", 375, 200},
    {"6NTMARCA", "Marca dos Volumes", "VENDAS", "NTMARCA", "S", 375, 200},
    {"1EMPRCGC", "CGC do Usuário", "PARAM", "CGC", "S", 375, 200},
    {"1EMPRINSC", "Insc.Estadual Usuário", "PARAM", "INSCRICAO", "S", 375, 200},
    {"9SERIE", "Série do Produto", "GARANTIA", "NRO_SERIE", "S", 495, 0},
};

// The third row, "1NRODOCT", must stay at index 2: LinhasPadrao replaces it by position, not by
// key, when the nota number is wanted. A row inserted above it would be overwritten in its stead,
// and the layout would then carry both the document and the wrong neighbour, so new rows belong
// further down. The leading digit of the key groups the rows from 0 to 4, but the array is not
// sorted by key: "1ALOCPG" stands last, after the rows of group 4.
const LinhaPadrao kBloqueto[] = {
    {"0VENCTO", "Vencimento", "RECEBER", "VENCTO", "D", 20, 700},
    {"1DTDOC", "Data do Documento", "RECEBER", "DAT_NOTA", "D", 100, 19},
    {"1NRODOCT", "Número do Documento", "RECEBER", "DOCUMENTO", "S", 100, 130},
    {"1ESPDOC", "Espécie do Documento", "CAPA", "BESPE_DOC", "S", 100, 340},
    {"1ACEITE", "Aceite", "CAPA", "BACEITE", "S", 100, 420},
    {"2CARTEI", "Carteira", "CAPA", "BCARTEIRA", "S", 130, 150},
    {"2ESPECI", "Espécie", "CAPA", "BESPECIE", "S", 130, 215},
    {"2VLRDOC", "Valor do Documento", "RECEBER", "VALOR", "F", 130, 730},
    {"3INSTR1", "Instruções 1", "CAPA", "BINSTRU_1", "S", 170, 19},
    {"3INSTR2", "Instruções 2", "CAPA", "BINSTRU_2", "S", 190, 19},
    {"3INSTR3", "Instruções 3", "CAPA", "BINSTRU_3", "S", 210, 19},
    {"4CODCLI", "Código do Cliente", "RECEBER", "COD_CLIENTE", "S", 340, 50},
    {"4NOMCLI", "Nome do Cliente", "RECEBER", "NOM_CLIENTE", "S", 340, 120},
    {"4ENDERE", "Endereço do Cliente/Cobrança", "CLIENTE", "ENDERECO", "S", 360, 19},
    {"4CGCCPF", "CGC/CPF do Cliente", "CLIENTE", "CGC", "S", 360, 570},
    {"4CEP", "Cep do Cliente/Cobrança", "CLIENTE", "CEP", "S", 380, 80},
    {"4CIDADE", "Cidade do Cliente/Cobrança", "CLIENTE", "CIDADE", "S", 380, 160},
    {"4UF", "UF do Cliente/Cobrança", "CLIENTE", "UF", "S", 380, 600},
    {"1ALOCPG", "Local de Pagamento", "CAPA", "DATRS_COB", "S", 380, 600},
};

const LinhaPadrao kBloquetoNota = {"1NRONOTA", "Número da Nota", "RECEBER", "NRO_NOTA", "S", 100, 130};

const LinhaPadrao kDuplicata[] = {
    {"00EMISSAO", "Data Emissao N.F.", "VENDAS", "DT_EMISS", "D", 90, 650},
    {"10VLR_NT", "Valor da Fatura", "VENDAS", "TOT_NOTA", "F", 200, 215},
    {"11NRO_NT", "Número da Fatura", "RECEBER", "NRO_NOTA", "S", 200, 320},
    {"12VLR_DUP", "Valor da Duplicata", "RECEBER", "VALOR", "F", 200, 490},
    {"13NRO_DUP", "Nro.Documento", "RECEBER", "DOCUMENTO", "S", 200, 610},
    {"20DESC_DE", "Texto Desconto de ...", "CAPA", "DDESCO_DE", "S", 240, 200},
    {"21PGT_ATE", "Texto para Pagto.até ...", "CAPA", "DPGTO_ATE", "S", 240, 680},
    {"22PGT_ATR", "Texto Pagto.atraso cobrar...", "CAPA", "DATRS_COB", "S", 260, 305},
    {"23BANCO", "Texto Banco Atraso...", "CAPA", "DBCO_ATRS", "S", 260, 680},
    {"24COND_ESP", "Texto Condições Especiais", "CAPA", "DCOND_ESP", "S", 285, 250},
    {"30NOME_CLI", "Nome do Sacado", "RECEBER", "NOM_CLIENTE", "S", 330, 220},
    {"31ENDERECO", "Endereço do Sacado", "CLIENTE", "ENDERECO", "S", 355, 220},
    {"32CEP", "CEP do Sacado", "CLIENTE", "CEP", "S", 355, 800},
    {"33CIDADE", "Cidade do Sacado", "CLIENTE", "CIDADE", "S", 380, 220},
    {"34UF", "UF do Sacado", "CLIENTE", "UF", "S", 380, 800},
    {"35PRACA_PG", "Praca de Pagamento", "CLIENTE", "CIDADE", "S", 405, 320},
    {"36CGC", "CGC do Sacado", "CLIENTE", "CGC", "S", 430, 200},
    {"37INSCR", "Inscr.Estadual do Sacado", "CLIENTE", "INSCRICAO", "S", 430, 800},
    {"40EXTEN", "Valor por Extenso", "RECEBER", "VALOR", "S", 475, 220},
    {"14VENCT", "Data do Vencimento", "RECEBER", "VENCTO", "D", 200, 725},
};

} // namespace

// The kind is matched exactly, case included, so "nota" or "Duplicata" gives an empty vector just
// as an unknown kind does. The result is the caller's own copy, and changing it leaves the
// defaults as they are. `documento` is looked at for a bloqueto alone.
std::vector<LinhaPadrao> LinhasPadrao(const QString& tipo, const QString& documento) {
    // The bounds come from the array itself, so a row added to the table is returned with no count
    // to keep in step. The copied rows still point at the string literals, which live as long as
    // the program.
    if (tipo == QLatin1String("Nota")) return {std::begin(kNota), std::end(kNota)};
    // The kind's name has eight letters, without the final "a".
    if (tipo == QLatin1String("Duplicat")) return {std::begin(kDuplicata), std::end(kDuplicata)};
    // From here on the kind is certain to be a bloqueto.
    if (tipo != QLatin1String("Bloqueto")) return {};
    // A working copy, because the table is constant and one row may have to change.
    std::vector<LinhaPadrao> linhas(std::begin(kBloqueto), std::end(kBloqueto));
    // Index 2 is the third row, so the result begins "0VENCTO", "1DTDOC", "1NRONOTA", "1ESPDOC"
    // and still has 19 rows. With any other `documento`, the empty default included, "1NRODOCT"
    // stays.
    if (documento == QLatin1String("Nota")) linhas[2] = kBloquetoNota;
    return linhas;
}

} // namespace notas
