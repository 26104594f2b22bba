// Firm parameters, behaviour switches, users, module levels, code sequences, the workstation number and
// the small control tables.
#include "SharedTablesBuild.h"

#include <sodium.h>

namespace core::tables {

namespace {

// Passwords are kept as the self-describing hash text of the password hashing library (algorithm,
// parameters, salt and hash), which never needs more than this.
constexpr int kPasswordWidth = crypto_pwhash_STRBYTES;

} // namespace

QList<bde::TableDef> settingsTables() {
    using enum bde::FieldType;
    return {
        // One row: the report screens order it by the firm name.
        {"PARAMETR",
         {
             {"RAZAO_SOCIAL", Alpha, 40},   {"ENDERECO", Alpha, 40},   {"BAIRRO", Alpha, 20},
             {"CIDADE", Alpha, 35},         {"UF", Alpha, 2},          {"CEP", Alpha, 9},
             {"CX_POSTAL", Alpha, 5},       {"CGC", Alpha, 18},        {"INSCRICAO", Alpha, 15},
             {"FONE", Alpha, 30},           {"FAX", Alpha, 30},        {"LOGO", Graphic},
             {"INSC_MUNICIPAL", Alpha, 10}, {"ALIQ_ISS", Number},      {"OPER_DEBI", Alpha, 7},
             {"OPER_CRED", Alpha, 7},       {"SERIE1", Alpha, 3},      {"PROX_S1", LongInt},
             {"SERIE2", Alpha, 3},          {"PROX_S2", LongInt},      {"QT_ITENSNF", LongInt},
             {"PARC_IPI", Alpha, 8},        {"LOCL_PRECO", Alpha, 8},  {"LOCL_COMIS", Alpha, 8},
             {"ESTQ_NEGAT", Alpha, 3},      {"QT_ITENSNF1", LongInt},  {"CODF_PROD", Alpha, 7},
             {"MENS_PROM", Alpha, 48},      {"CX_CTAPAGAR", Logical},  {"CX_CTARECEB", Logical},
             {"CX_BALCAO", Logical},        {"IF_PORTA", LongInt},     {"CAIX_DEBI", Alpha, 7},
             {"CAIX_CRED", Alpha, 7},       {"CTAS_DEBI", Alpha, 7},   {"CTAS_CRED", Alpha, 7},
             {"CX_MVTOBANC", Logical},      {"CONTROLE", LongInt},     {"CONTROL1", LongInt},
             {"PATHNTCONS", Alpha, 50},     {"PATHNTA1", Alpha, 50},   {"OBSER_PADRAO", Alpha, 160},
             {"ALIQ_FUNR", Number},         {"PATH_CARNE", Alpha, 50}, {"FLOAT_LIVRE", Number},
             {"REPRES_1", Alpha, 50},       {"REPRES_2", Alpha, 50},   {"REPRES_3", Alpha, 50},
             {"REPRES_4", Alpha, 50},       {"CTACX_VB", Alpha, 8},    {"HISCX_VB", Alpha, 6},
             {"IMPF_CFOP", Alpha, 6},       {"CX_VENDAS", Logical},    {"CTACX_VENDAS", Alpha, 8},
             {"REGISTRO", Logical},         {"IMPRESSORA", Alpha, 20}, {"IMPRES_PADRAO", Alpha, 20},
             {"SAIDA_PADRAO", Alpha, 10},   {"JURODIA", Number},       {"ZERO", Logical},
             {"BALANCA", Alpha, 20},        {"ART", Number},           {"CONT", Number},
             {"RECEITA", Number},           {"RECIBO", Number},        {"IF_PORTA1", Alpha, 5},
             {"DIAS", LongInt},
         },
         {},
         {on("RAZAO_SOCIAL")}},
        {"AjusteSist",
         {
             {"Codigo", AutoInc},
             {"Estoque", Logical},
             {"CadastroCli", Logical},
             {"Mercado", Logical},
             {"8e16Digitos", Logical},
             {"Cupom1ou2", Logical},
             {"QLinhas", Number},
             {"TLargura", Number},
             {"NroSerie", Logical},
             {"CupomNota", Logical},
             {"EmiteParc", Logical},
             {"DoisPreco", Alpha, 1},
             {"EmiteRec", Logical},
             {"DebitoCli", Logical},
             {"Calcula_Custo", Logical},
             {"Enter_F3", Logical},
             {"Mapa", Logical},
             {"QuantNota", Alpha, 20},
             {"MenorCusto", Logical},
             {"EspacoFat", Number},
             {"DadosComeco", Logical},
             {"PosicaoTotalizador", Alpha, 2},
             {"ConsSaldos", Logical},
             {"LetrasCusto", Alpha, 10},
             {"Versoes", Alpha, 40},
             {"Balanca", Logical},
             {"Items", Number},
             {"Adicionais", Logical},
             {"Auxiliar", Alpha, 3},
             {"Juros", Logical},
             // The users the order screens recognise, shared by every workstation: a list of names
             // separated by commas, then one name each.
             {"UsuariosSupervisores", Alpha, 120},
             {"UsuarioAprovaDesconto", Alpha, 15},
             {"UsuarioAprovaDescontoAlto", Alpha, 15},
             {"UsuarioLiberaPreco", Alpha, 15},
         },
         {},
         {}},
        {"TBLUSUAR",
         {
             {"NOME", Alpha, 15},
             {"NIVEL", LongInt},
             {"SENHA", Alpha, kPasswordWidth},
         },
         {"NOME"},
         {}},
        // Administrators are looked up by their exact (upper-case) name.
        {"Admin",
         {
             {"NOME", Alpha, 20},
             {"SENHA", Alpha, kPasswordWidth},
         },
         {},
         {on("NOME")}},
        // The access check asks for the index PAS by name; the levels screen searches names as typed.
        {"MODLSIST",
         {
             {"PAS", Alpha, 8},
             {"NOME", Alpha, 30},
             {"NIVEL", LongInt},
         },
         {"PAS"},
         {on("PAS"), byName("NOME")}},
        // The register keys are three letters; both texts keep the default width.
        {"ACADMEST",
         {
             {"MST_CADS", Alpha, 20},
             {"MST_DESC", Alpha, 20},
             {"MST_PROX", LongInt},
         },
         {"MST_CADS"},
         {}},
        {"Maquina",
         {
             {"Maquina", Alpha, 20},
         },
         {},
         {}},
        {"CFOP",
         {
             {"CODIGO", AutoInc},
             {"AvistaRS", Alpha, 6},
             {"AvistaFORA", Alpha, 6},
             {"AprazoRS", Alpha, 6},
             {"AprazoFORA", Alpha, 6},
             {"DevolucaoRS", Alpha, 6},
             {"DevolucaoFORA", Alpha, 6},
             {"AvistaIndRS", Alpha, 6},
             {"AvistaIndFORA", Alpha, 6},
             {"AprazoIndRS", Alpha, 6},
             {"AprazoIndFORA", Alpha, 6},
             {"DevolucaoIndRS", Alpha, 6},
             {"DevolucaoIndFORA", Alpha, 6},
             {"Mascara", Alpha, 6},
             {"Mascara1", Alpha, 6},
         },
         {},
         {}},
        // The log viewer opens on the newest row by day and time.
        {"Log",
         {
             {"DATA", Date},
             {"HORA", Alpha, 10},
             {"USUARIO", Alpha, 40},
             {"DESCRICAO", Alpha, 60},
             {"CODIGO", Number},
         },
         {},
         {on("CODIGO"), on("DATA;HORA")}},
        {"Aniversariantes",
         {
             {"CODIGO", Alpha, 6},
             {"NOME", Alpha, 40},
             {"DATA", Date},
             {"ANOS", Number},
         },
         {},
         {on("NOME")}},
        {"Exporta",
         {
             {"HORA", Alpha, 5},
         },
         {},
         {}},
        {"ACADINDX",
         {
             {"CODIGO", Alpha, 2},
             {"NOME", Alpha, 30},
         },
         {},
         {}},
        {"TABLINDX",
         {
             {"CODIGO", Alpha, 2},
             {"DATA", Date},
             {"VALOR", Number},
         },
         {},
         {}},
    };
}

} // namespace core::tables
