# Nouns that add -es in the plural: box, boxes.
<N><Sg>	<>
<N><Pl>	es
