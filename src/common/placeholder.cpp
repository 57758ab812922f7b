// placeholder
namespace rebar { int placeholder() { return 0; } }
