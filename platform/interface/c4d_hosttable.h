/* The module boundary: the entry every plug-in module exports, and the table
 * of host functions that the host hands it when it loads the module.
 *
 * Everything here is plain C, so that a module built by any compiler loads
 * into any host built to this table. Only plain data crosses: integers,
 * doubles, the plain structs below, UTF-8 text as pointer and length (not
 * terminated unless an entry says so), and opaque handles to host objects,
 * which a module never looks into. No C++ type, exception or class layout
 * crosses in either direction; a host function never throws.
 *
 * Ownership: what the host allocates the host frees, through the entry named
 * beside the one that made it. A module takes all its memory from
 * memory.alloc and gives it back with memory.free. Pointers into host memory
 * (text, records, data arrays) stay valid until the object they belong to is
 * changed or freed.
 *
 * Threads: the host calls the module's entry and hooks on one thread, its
 * main thread, and every entry may be called there. Entries marked "any
 * thread" may also be called from the render threads, many at once; the
 * others must not be.
 *
 * The table begins with its 32-bit interface version and its size in bytes;
 * a module refuses a table smaller than the one it was built against. New
 * entries are only ever added at the end of the table. */
#ifndef C4D_HOSTTABLE_H_
#define C4D_HOSTTABLE_H_

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Interface version of release 12 and the lowest one a module accepts. */
#define C4D_INTERFACE_VERSION 12000

/* Actions of the module entry c4d_main(action, p1, p2, p3). */
#define C4DPL_ACTION_INIT 1 /* p1: the host table, p2: the module's own path (UTF-8, terminated) */
#define C4DPL_ACTION_START 2
#define C4DPL_ACTION_END 3
#define C4DPL_ACTION_QUERY 4
#define C4DPL_ACTION_MESSAGE 6 /* p1: message id (as an integer), p2: its data */

/* Answers of the entry. */
#define C4DPL_ERROR_VERSION (-3)
#define C4DPL_ERROR (-1)
#define C4DPL_QUERY_ANSWER 5

/* ---- opaque handles to host objects */
typedef struct C4D_Node C4D_Node;               /* a scene element: document, object, tag, video post, scene hook */
typedef struct C4D_Container C4D_Container;     /* a parameter container */
typedef struct C4D_CustomData C4D_CustomData;   /* a gradient, spline curve or object list */
typedef struct C4D_Select C4D_Select;           /* a set of element indices */
typedef struct C4D_AtomArray C4D_AtomArray;     /* an array of element pointers */
typedef struct C4D_Description C4D_Description; /* a node's parameter description */
typedef struct C4D_Resources C4D_Resources;     /* a plug-in's loaded string table */
typedef struct C4D_Neighbor C4D_Neighbor;       /* the polygons' shared-edge records */
typedef struct C4D_SelectionChanger C4D_SelectionChanger;
typedef struct C4D_SplineHelp C4D_SplineHelp;
typedef struct C4D_SplineLength C4D_SplineLength;
typedef struct C4D_Thread C4D_Thread; /* a render thread */
typedef struct C4D_Dialog C4D_Dialog;
typedef struct C4D_Gadget C4D_Gadget;           /* a dialog's custom GUI gadget */
typedef struct C4D_NodeData C4D_NodeData;       /* a plug-in's node object, opaque to the host */
typedef struct C4D_CommandData C4D_CommandData; /* a plug-in's command object, opaque to the host */

/* Laid out by hand, a record to a line. */
/* clang-format off */
/* ---- plain records */
typedef struct C4D_Vector { double x, y, z; } C4D_Vector;
/* An affine matrix: the offset, then the three axes. */
typedef struct C4D_Matrix { C4D_Vector off, v1, v2, v3; } C4D_Matrix;
/* A time as a fraction. */
typedef struct C4D_Time { double numerator, denominator; } C4D_Time;
/* Four point indices; a triangle repeats its third (c == d). */
typedef struct C4D_Polygon { int32_t a, b, c, d; } C4D_Polygon;
/* The neighbour helper's record of one polygon: non-zero where edge k is
 * shared with an earlier polygon. */
typedef struct C4D_PolyInfo { uint8_t mark[4]; } C4D_PolyInfo;
typedef struct C4D_ColorProperties { int32_t mode; int32_t reserved; C4D_Vector color; } C4D_ColorProperties;
typedef struct C4D_GradientKnot {
  C4D_Vector col;
  double brightness, pos, bias;
  int32_t index;
  int32_t reserved;
} C4D_GradientKnot;
typedef struct C4D_SplineKnot { C4D_Vector pos; int32_t flags; int32_t reserved; } C4D_SplineKnot;
typedef struct C4D_DescLevel { int32_t id, dtype, creator; } C4D_DescLevel;
typedef struct C4D_DescID { C4D_DescLevel levels[4]; int32_t depth; } C4D_DescID;
/* clang-format on */
/* What a gradient is prepared for. */
typedef struct C4D_InitRender {
  C4D_Node* doc;
  C4D_Time time;
  double fps;
  const char* docpath;
  int64_t docpath_length;
  int32_t linear_workflow;
  int32_t document_color_profile;
} C4D_InitRender;
/* One octave of the fractal noise kinds. */
typedef struct C4D_NoiseOctave {
  double frequency, amplitude;
} C4D_NoiseOctave;
/* The head of every host library table: its size in bytes. */
typedef struct C4D_LibraryHeader {
  int32_t size;
} C4D_LibraryHeader;

/* Where the host keeps a container or a selection that it hands out by
 * address: the handle, in a record that stays put for the object's life.
 * A module's own BaseContainer and BaseSelect have this same layout. */
typedef struct C4D_ContainerRef {
  C4D_Container* container;
} C4D_ContainerRef;
typedef struct C4D_SelectRef {
  C4D_Select* select;
} C4D_SelectRef;

/* A parameter value. `kind` is one of the DA_* kinds of c4d_basecontainer.h;
 * only the fields of that kind mean anything. A record owns its text and its
 * custom value: they are made and freed only by the data entries below, so
 * that a record the module built is cleared with data.clear. */
typedef struct C4D_Data {
  int32_t kind;
  int32_t custom_type; /* the custom data type of a custom value, else 0 */
  int32_t long_value;
  int32_t reserved;
  double real_value;
  C4D_Vector vector_value;
  int64_t link_id; /* the unique id of the linked element */
  char* text;      /* UTF-8, text_length bytes and a terminating 0 */
  int64_t text_length;
  C4D_CustomData* custom;
} C4D_Data;

/* A plug-in's allocator of its node objects, and a plug-in's dialog layout
 * hook. The host calls them on its main thread. */
typedef C4D_NodeData* (*C4D_NodeAllocator)(void);
typedef int32_t (*C4D_LayoutHook)(void* user);

typedef struct C4D_VideoPostRegistration {
  int32_t id;
  int32_t info;
  const char* name;
  int64_t name_length;
  const char* description; /* the description resource's name */
  int64_t description_length;
  C4D_NodeAllocator alloc;
  int32_t disklevel;
  int32_t priority;
  void* reserved;
  const char* plugin_folder; /* the module's folder, where its res folder is */
  int64_t plugin_folder_length;
} C4D_VideoPostRegistration;

typedef struct C4D_CommandRegistration {
  int32_t id;
  int32_t info;
  const char* name;
  int64_t name_length;
  const char* help;
  int64_t help_length;
  const void* icon;
  C4D_CommandData* command; /* the host keeps it and destroys it when it ends the plug-in */
  const char* plugin_folder;
  int64_t plugin_folder_length;
} C4D_CommandRegistration;

/* ---- the services */

/* Memory. Any thread. Blocks come from the host's allocator, which accounts
 * for them and may refuse any request (its fault injection and budget). */
typedef struct C4D_MemoryServices {
  /* A block of `size` bytes, cleared when `clear` is non-zero; null on failure. */
  void* (*alloc)(int64_t size, int32_t clear, int32_t line, const char* file);
  /* Resizes a block keeping its contents; null `block` allocates. On failure
   * answers null and leaves the old block untouched. */
  void* (*realloc)(void* block, int64_t size, int32_t line, const char* file);
  /* Frees a block of alloc or realloc; null is allowed. */
  void (*free)(void* block);
  /* Reports a failed internal check; the host records it and goes on. */
  void (*failed_check)(const char* file, int32_t line);
} C4D_MemoryServices;

/* The console, the system browser and commands. */
typedef struct C4D_ConsoleServices {
  void (*print)(const char* text, int64_t length);
  /* Asks the host to open an address in the system's web browser. */
  int32_t (*open_url)(const char* text, int64_t length);
  /* Runs the registered command `id`; nothing happens for an unknown id. */
  void (*call_command)(int32_t id, int32_t sub_id);
} C4D_ConsoleServices;

/* The plug-in's resources, and the host's number formatting. */
typedef struct C4D_ResourceServices {
  /* Loads the string table of the res folder in `plugin_folder`; null when it
   * cannot be read, the host then says why on its console. The host keeps
   * loaded resources for the whole run. */
  const C4D_Resources* (*load)(const char* plugin_folder, int64_t length);
  /* String `id` of the table: its text (host memory) and length; 0 when the
   * table has no such string. */
  int32_t (*string)(const C4D_Resources* resources, int32_t id, const char** text, int64_t* length);
  /* Writes `value` as the host writes numbers (see RealToString in
   * c4d_string.h) into `out`, at most `capacity` bytes; answers the length
   * of the whole text, which may be more than `capacity`. Any thread. */
  int64_t (*real_to_string)(double value, int32_t before, int32_t after, int32_t exponent, int32_t fill, char* out,
                            int64_t capacity);
} C4D_ResourceServices;

/* Plug-in registration. The host copies the texts. */
typedef struct C4D_RegistryServices {
  int32_t (*register_video_post)(const C4D_VideoPostRegistration* registration);
  int32_t (*register_command)(const C4D_CommandRegistration* registration);
} C4D_RegistryServices;

/* Parameter containers. A read of a container is safe from any thread while
 * nothing writes to it. */
typedef struct C4D_ContainerServices {
  /* A new empty container with `id`, owned by the caller until container.free. */
  C4D_Container* (*alloc)(int32_t id);
  void (*free)(C4D_Container* container);
  /* The entry under `id`, or null. The record is the container's. */
  const C4D_Data* (*get)(const C4D_Container* container, int32_t id);
  /* Stores a copy of `value` under `id`; 0 when memory runs out (the entry
   * is then unchanged). */
  int32_t (*set)(C4D_Container* container, int32_t id, const C4D_Data* value);
  int32_t (*remove)(C4D_Container* container, int32_t id);
  void (*flush)(C4D_Container* container);
} C4D_ContainerServices;

/* Parameter values made by the module. `to` must be empty (all zero, or
 * cleared) when an entry fills it; each answers 0, leaving it empty, when
 * memory runs out. */
typedef struct C4D_DataServices {
  int32_t (*copy)(C4D_Data* to, const C4D_Data* from);
  /* Frees what the record owns and empties it. */
  void (*clear)(C4D_Data* data);
  int32_t (*set_string)(C4D_Data* to, const char* text, int64_t length);
  /* A copy of the custom value `value` of custom data type `type`. */
  int32_t (*set_custom)(C4D_Data* to, int32_t type, const C4D_CustomData* value);
  /* The host's default value of custom data type `type`. */
  int32_t (*set_default)(C4D_Data* to, int32_t type);
} C4D_DataServices;

/* Node descriptions, as the host hands them to a node's description hook. */
typedef struct C4D_DescriptionServices {
  /* Replaces the elements by the description registered for node type `type`. */
  int32_t (*load)(C4D_Description* description, int32_t type);
  /* The settings container of element `id`, or null. */
  C4D_ContainerRef* (*parameter)(C4D_Description* description, const C4D_DescID* id);
} C4D_DescriptionServices;

/* Every scene element: documents, objects, tags, video posts, scene hooks. */
typedef struct C4D_NodeServices {
  int32_t (*type)(const C4D_Node* node);
  int32_t (*is_instance_of)(const C4D_Node* node, int32_t type);
  C4D_Node* (*document)(const C4D_Node* node);
  /* The name: its text (host memory) and length. */
  const char* (*name)(const C4D_Node* node, int64_t* length);
  void (*set_name)(C4D_Node* node, const char* text, int64_t length);
  /* The element's parameter container. */
  C4D_ContainerRef* (*data)(C4D_Node* node);
  int32_t (*bits)(const C4D_Node* node);
  /* Sets the bits of `mask`. */
  void (*set_bits)(C4D_Node* node, int32_t mask);
  /* Unique for the whole run; links name elements by it. */
  int64_t (*unique_id)(const C4D_Node* node);
  /* The element this one belongs to (a tag's object), or null. */
  C4D_Node* (*main)(const C4D_Node* node);
  /* The live element with unique id `uid` if it belongs to `doc`, else null. */
  C4D_Node* (*resolve_link)(const C4D_Node* doc, int64_t uid);
} C4D_NodeServices;

/* Scene objects. Alloc gives an object outside every document that the
 * caller owns until it is inserted somewhere or given to object.free. */
typedef struct C4D_ObjectServices {
  C4D_Node* (*alloc)(int32_t type);
  /* Takes the object out of its tree and destroys it with its children,
   * tags and caches. */
  void (*free)(C4D_Node* op);
  C4D_Node* (*up)(const C4D_Node* op);
  C4D_Node* (*down)(const C4D_Node* op);
  C4D_Node* (*next)(const C4D_Node* op);
  C4D_Matrix (*ml)(const C4D_Node* op);
  void (*set_ml)(C4D_Node* op, const C4D_Matrix* m);
  C4D_Matrix (*mg)(const C4D_Node* op);
  void (*set_mg)(C4D_Node* op, const C4D_Matrix* m);
  int32_t (*deform_mode)(const C4D_Node* op);
  void (*set_deform_mode)(C4D_Node* op, int32_t enabled);
  void (*color)(const C4D_Node* op, C4D_ColorProperties* out);
  void (*set_color)(C4D_Node* op, const C4D_ColorProperties* color);
  C4D_Node* (*deform_cache)(const C4D_Node* op);
  C4D_Node* (*cache)(const C4D_Node* op);
  C4D_Node* (*first_tag)(const C4D_Node* op);
  /* The nr-th tag of `type`, from 0, or null. */
  C4D_Node* (*tag)(const C4D_Node* op, int32_t type, int32_t nr);
  /* Inserts `tag` after `pred` (first when null); the object owns it. */
  void (*insert_tag)(C4D_Node* op, C4D_Node* tag, C4D_Node* pred);
  /* A variable tag of `type` with `count` cleared records, replacing one of
   * that type in its place; null when the host refuses. */
  C4D_Node* (*make_variable_tag)(C4D_Node* op, int32_t type, int32_t count, C4D_Node* pred);
  /* The record count and the records (host memory) of the nr-th variable tag
   * of `type`; 0 and null when there is none. */
  int32_t (*tag_data_count)(const C4D_Node* op, int32_t type);
  void* (*tag_data)(const C4D_Node* op, int32_t type, int32_t nr);
  int32_t (*message)(C4D_Node* op, int32_t type, void* data);
  void (*insert_under)(C4D_Node* op, C4D_Node* parent);
  void (*insert_under_last)(C4D_Node* op, C4D_Node* parent);
  void (*insert_after)(C4D_Node* op, C4D_Node* pred);
  /* Takes the object out of its tree; the caller owns it afterwards. */
  void (*remove)(C4D_Node* op);
  int32_t (*resize_points)(C4D_Node* op, int32_t count);
  int32_t (*resize_polygons)(C4D_Node* op, int32_t count);
} C4D_ObjectServices;

/* Tags. Alloc gives a tag that the caller owns until it is inserted. */
typedef struct C4D_TagServices {
  C4D_Node* (*alloc)(int32_t type);
  void (*free)(C4D_Node* tag);
  C4D_Node* (*next)(const C4D_Node* tag);
  void (*remove)(C4D_Node* tag);
  /* A variable tag's records (host memory). */
  void* (*data)(const C4D_Node* tag);
  /* A selection tag's selection, or null while the host withholds it. */
  C4D_SelectRef* (*selection)(C4D_Node* tag);
} C4D_TagServices;

/* Documents: the scene a render draws. */
typedef struct C4D_DocumentServices {
  C4D_Node* (*alloc)(void);
  void (*free)(C4D_Node* doc);
  C4D_Node* (*first_object)(const C4D_Node* doc);
  /* Inserts `op` under `parent` (top level when null) after `pred` (first
   * when null); the document owns it from then on. */
  void (*insert_object)(C4D_Node* doc, C4D_Node* op, C4D_Node* parent, C4D_Node* pred);
  C4D_Time (*time)(const C4D_Node* doc);
  int32_t (*fps)(const C4D_Node* doc);
  /* The scene hook with id `id`, or null. */
  C4D_Node* (*find_scene_hook)(const C4D_Node* doc, int32_t id);
} C4D_DocumentServices;

/* Selections and node arrays. A read of a selection is safe from any thread
 * while nothing writes to it. */
typedef struct C4D_SelectionServices {
  /* A new empty selection, owned by the caller until free. */
  C4D_SelectRef* (*alloc)(void);
  void (*free)(C4D_Select* select);
  int32_t (*is_selected)(const C4D_Select* select, int32_t index);
  int32_t (*select)(C4D_Select* select, int32_t index);
  void (*deselect_all)(C4D_Select* select);
  int32_t (*count)(const C4D_Select* select);
  /* A new empty node array (it never owns its nodes), owned by the caller. */
  C4D_AtomArray* (*array_alloc)(void);
  void (*array_free)(C4D_AtomArray* array);
  int32_t (*array_count)(const C4D_AtomArray* array);
  C4D_Node* (*array_index)(const C4D_AtomArray* array, int32_t i);
  int32_t (*array_append)(C4D_AtomArray* array, C4D_Node* node);
} C4D_SelectionServices;

/* Polygons: n-gons, the mesh's edges, shared edges and selection changes. */
typedef struct C4D_PolygonServices {
  /* One byte per polygon of `mesh`, bit k set where edge k lies inside an
   * n-gon, in a block of memory.alloc that the caller frees with
   * memory.free; 0 with `*edges` null when the mesh has none. */
  int32_t (*ngon_edges)(const C4D_Node* mesh, uint8_t** edges);
  /* The mesh's own edge selection. */
  C4D_SelectRef* (*edge_selection)(C4D_Node* mesh);
  C4D_Neighbor* (*neighbor_alloc)(void);
  void (*neighbor_free)(C4D_Neighbor* neighbor);
  /* Builds the records; `polygons` (the caller's) is read during the call. */
  int32_t (*neighbor_init)(C4D_Neighbor* neighbor, int32_t point_count, const C4D_Polygon* polygons,
                           int32_t polygon_count, const C4D_Select* selection);
  /* The record of polygon `poly` (host memory), or null. */
  C4D_PolyInfo* (*neighbor_info)(C4D_Neighbor* neighbor, int32_t poly);
  C4D_SelectionChanger* (*changer_alloc)(void);
  void (*changer_free)(C4D_SelectionChanger* changer);
  int32_t (*changer_init)(C4D_SelectionChanger* changer, C4D_Node* tag, C4D_Node* op);
  /* The edge selection derived from the tag; the changer owns it. */
  C4D_SelectRef* (*changer_edges)(C4D_SelectionChanger* changer);
} C4D_PolygonServices;

/* Spline objects and the helpers that measure them. `points`, where an
 * entry takes them, is the caller's array, read during the call. */
typedef struct C4D_SplineServices {
  C4D_Node* (*alloc)(int32_t count, int32_t type);
  int32_t (*type)(const C4D_Node* spline);
  int32_t (*closed)(const C4D_Node* spline);
  C4D_Vector (*point)(const C4D_Node* spline, double t, int32_t segment, const C4D_Vector* points);
  C4D_SplineHelp* (*help_alloc)(void);
  void (*help_free)(C4D_SplineHelp* help);
  int32_t (*help_init)(C4D_SplineHelp* help, C4D_Node* op, const C4D_Vector* up, C4D_Node* rail, int32_t rail_target,
                       int32_t deformed, int32_t force_update, int32_t global_space);
  int32_t (*help_segment_count)(const C4D_SplineHelp* help);
  double (*help_segment_length)(const C4D_SplineHelp* help, int32_t segment);
  C4D_SplineLength* (*length_alloc)(void);
  void (*length_free)(C4D_SplineLength* length);
  int32_t (*length_init)(C4D_SplineLength* length, const C4D_Node* spline, int32_t segment, const C4D_Vector* points);
  double (*length)(const C4D_SplineLength* length);
  double (*uniform_to_natural)(const C4D_SplineLength* length, double u);
} C4D_SplineServices;

/* Custom data: colour gradients, spline curves and object lists. Alloc
 * gives a value that the caller owns until custom.free. */
typedef struct C4D_CustomDataServices {
  void (*free)(C4D_CustomData* data);
  C4D_CustomData* (*gradient_alloc)(void);
  /* Adds a knot; answers its index, or -1 when memory runs out. */
  int32_t (*gradient_insert_knot)(C4D_CustomData* gradient, const C4D_GradientKnot* knot);
  int32_t (*gradient_knot_count)(const C4D_CustomData* gradient);
  int32_t (*gradient_knot)(const C4D_CustomData* gradient, int32_t i, C4D_GradientKnot* out);
  int32_t (*gradient_init_render)(C4D_CustomData* gradient, const C4D_InitRender* irs);
  /* The colour at `pos`. Any thread, once the gradient is prepared. */
  C4D_Vector (*gradient_eval)(const C4D_CustomData* gradient, double pos);
  C4D_CustomData* (*spline_alloc)(void);
  int32_t (*spline_make_linear)(C4D_CustomData* spline, int32_t count);
  void (*spline_set_round)(C4D_CustomData* spline, double round);
  double (*spline_round)(const C4D_CustomData* spline);
  int32_t (*spline_knot_count)(const C4D_CustomData* spline);
  /* Knot `i` (host memory, to read or write), or null. */
  C4D_SplineKnot* (*spline_knot)(C4D_CustomData* spline, int32_t i);
  /* The curve's point at place `u`. Any thread. */
  C4D_Vector (*spline_point)(const C4D_CustomData* spline, double u);
  C4D_CustomData* (*list_alloc)(void);
  int32_t (*list_insert)(C4D_CustomData* list, const C4D_Node* element, int32_t flags);
  int32_t (*list_count)(const C4D_CustomData* list);
  int32_t (*list_flags)(const C4D_CustomData* list, int32_t i);
  C4D_Node* (*list_object)(const C4D_CustomData* list, const C4D_Node* doc, int32_t i);
} C4D_CustomDataServices;

/* The noise lattice's period: its permutation orders the cells
 * 0 .. C4D_NOISE_PERIOD-1, and its table holds the permutation twice, so that
 * an entry plus a cell index needs no wrapping. */
#define C4D_NOISE_PERIOD 256

/* The noise generator's tables; the module evaluates noise on its copies. */
typedef struct C4D_NoiseServices {
  /* Fills `table` with the lattice permutation of `seed`, doubled; 0 when
   * the host gives no generator. */
  int32_t (*permutation)(int32_t seed, uint8_t table[2 * C4D_NOISE_PERIOD]);
  /* Fills `out[0 .. count-1]` with the octaves of the fractal kinds; 0 when
   * the host refuses the settings. */
  int32_t (*octaves)(int32_t count, double lacunarity, double gain, C4D_NoiseOctave* out);
} C4D_NoiseServices;

/* Host libraries: tables of further operations registered under an id, such
 * as the particle system's (c4d_particles.h). */
typedef struct C4D_LibraryServices {
  /* The table registered under `id`, or null when there is none or it is
   * smaller than `min_size` bytes. A table stays valid for the whole run. */
  const C4D_LibraryHeader* (*find)(int32_t id, int32_t min_size);
} C4D_LibraryServices;

/* The particle system. It is a host library (library.find) under the id
 * 1001428, whose table is a C4D_ParticleLibrary; the document's master
 * system is the document's scene hook of that id. An id the master system
 * does not know answers "not alive", the origin, size 0 and zero times. */
typedef struct C4D_ParticleNode C4D_ParticleNode; /* one link of a group's chain of particles */
typedef struct C4D_ParticleOperations {
  /* Readies `group` for reading (`mode` 0); answers its particle count. */
  int32_t (*prepare_group)(C4D_Node* master, C4D_Node* group, int32_t mode);
  int32_t (*alive)(C4D_Node* master, int32_t id);
  C4D_Vector (*position)(C4D_Node* master, int32_t id);
  double (*size)(C4D_Node* master, int32_t id);
  C4D_Time (*age)(C4D_Node* master, int32_t id);
  C4D_Time (*lifetime)(C4D_Node* master, int32_t id);
  /* The group's first node, or null (also for an object that is no group). */
  C4D_ParticleNode* (*first_node)(C4D_Node* group);
  int32_t (*node_id)(const C4D_ParticleNode* node);
  C4D_ParticleNode* (*next_node)(const C4D_ParticleNode* node);
} C4D_ParticleOperations;
typedef struct C4D_ParticleLibrary {
  C4D_LibraryHeader header;
  C4D_ParticleOperations operations;
} C4D_ParticleLibrary;

/* Dialogs and the HTML viewer. The host calls `create_layout` with `user`
 * whenever a closed dialog opens. */
typedef struct C4D_DialogServices {
  C4D_Dialog* (*alloc)(C4D_LayoutHook create_layout, void* user);
  void (*free)(C4D_Dialog* dialog);
  int32_t (*open)(C4D_Dialog* dialog, int32_t type, int32_t plugin_id, int32_t x, int32_t y, int32_t width,
                  int32_t height, int32_t sub_id);
  void (*set_title)(C4D_Dialog* dialog, const char* text, int64_t length);
  /* Adds a gadget (the dialog's); null when it cannot be added. */
  C4D_Gadget* (*add_custom_gui)(C4D_Dialog* dialog, int32_t id, int32_t gui_id, const char* name, int64_t name_length,
                                int32_t flags, int32_t min_width, int32_t min_height, const C4D_Container* settings);
  /* Loads an address into an HTML viewer gadget. */
  void (*viewer_set_url)(C4D_Gadget* viewer, const char* text, int64_t length, int32_t flags);
} C4D_DialogServices;

/* Render threads. */
typedef struct C4D_ThreadServices {
  /* Non-zero once the user asked the render to stop. Any thread. */
  int32_t (*test_break)(C4D_Thread* thread);
} C4D_ThreadServices;

typedef struct C4D_HostTable {
  int32_t version; /* C4D_INTERFACE_VERSION */
  int32_t size;    /* sizeof(C4D_HostTable) as the host built it */
  C4D_MemoryServices memory;
  C4D_ConsoleServices console;
  C4D_ResourceServices resources;
  C4D_RegistryServices registry;
  C4D_ContainerServices container;
  C4D_DataServices data;
  C4D_DescriptionServices description;
  C4D_NodeServices node;
  C4D_ObjectServices object;
  C4D_TagServices tag;
  C4D_DocumentServices document;
  C4D_SelectionServices selection;
  C4D_PolygonServices polygon;
  C4D_SplineServices spline;
  C4D_CustomDataServices custom;
  C4D_NoiseServices noise;
  C4D_LibraryServices library;
  C4D_DialogServices dialog;
  C4D_ThreadServices thread;
} C4D_HostTable;

/* The entry every module exports. */
typedef int32_t (*C4DMainFn)(int32_t action, void* p1, void* p2, void* p3);

#ifdef __cplusplus
}
#endif

#endif /* C4D_HOSTTABLE_H_ */
