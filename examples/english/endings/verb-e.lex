# Verbs that end in a silent e, which is dropped before -ed and -ing: bake,
# bakes, baked, baked, baking.
e<V><Inf>	e
e<V><3sg>	es
e<V><Past>	ed
e<V><PastPart>	ed
e<V><PresPart>	ing
